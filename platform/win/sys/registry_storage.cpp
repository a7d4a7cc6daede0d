/*
 * Finds, reads and replaces the registry's hive files. Each hive is a file named after the hive in
 * the registry folder, which registryFolder picks from the environment. loadHive reads at most a
 * fixed number of bytes of that file and parses them, so a missing folder or file gives an empty
 * hive. saveHive first makes sure the folder exists and is writable, then formats the whole hive
 * into one string and hands it to saveFile. The rename hook is the only shared state; saveFile
 * calls it just before the temporary replaces the hive file.
 */
#include "win/sys/registry_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string_view>

#include "win/sys/known_folders.h"
#include "win/sys/safe_save.h"
#include "win/sys/unique_fd.h"

namespace win::sys {
namespace {

// A hive file larger than this is not ours; it reads as far as this.
constexpr std::size_t kMaxHiveFileBytes = 64u << 20;

// Guards renameHook; readers copy the hook under the lock and call the copy after releasing it.
std::mutex hookMutex;
RegistryRenameHook renameHook;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Maps permission and read-only-filesystem errors to kRegAccessDenied; anything else, ENOSPC for
// instance, becomes kRegCantWrite.
RegResult resultOfErrno(int error) {
    return error == EACCES || error == EPERM || error == EROFS ? kRegAccessDenied : kRegCantWrite;
}

// The descriptor is closed whichever way this ends, a failed allocation included.
std::string readHiveFile(const std::string& path) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) return "";
    std::string text;
    struct stat info {};
    // Only a regular file is read, so a folder or device at the hive's path gives "" and therefore
    // an empty hive; reads go in 64 KiB chunks until end of file, a read error or the cap,
    // retrying on EINTR.
    if (fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode)) {
        char buffer[65536];
        while (text.size() < kMaxHiveFileBytes) {
            ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            text.append(buffer, static_cast<std::size_t>(got));
        }
    }
    return text;
}

// With XDG_DATA_HOME set to "/data", the current-user hive is
// "/data/quillmark/registry/HKEY_CURRENT_USER.reg"; "" when no folder can be found.
std::string hiveFilePath(regstore::HiveId hive) {
    std::string folder = registryFolder();
    return folder.empty() ? "" : folder + "/" + regstore::hiveName(hive) + ".reg";
}

}  // namespace

// QUILLMARK_REGISTRY_DIR wins and is used as given; XDG_DATA_HOME counts only when it is absolute,
// otherwise the home folder's ".local/share" is used; "" when there is no home folder either.
std::string registryFolder() {
    std::string folder = environment("QUILLMARK_REGISTRY_DIR");
    if (!folder.empty()) return folder;
    std::string data = environment("XDG_DATA_HOME");
    if (data.empty() || data.front() != '/') {
        std::string home = userHomeFolder();
        if (home.empty()) return "";
        data = home + "/.local/share";
    }
    return data + "/quillmark/registry";
}

void setRegistryRenameHook(RegistryRenameHook hook) { regstore::setRenameHook(std::move(hook)); }

namespace regstore {

const char* hiveName(HiveId hive) {
    // Any id other than CurrentUser names the local-machine hive.
    return hive == HiveId::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

void setRenameHook(RegistryRenameHook hook) {
    std::lock_guard lock(hookMutex);
    renameHook = std::move(hook);
}

Hive loadHive(HiveId hive) {
    std::string path = hiveFilePath(hive);
    return path.empty() ? Hive() : parseHiveText(readHiveFile(path), hiveName(hive));
}

RegResult checkWritable() {
    std::string folder = registryFolder();
    if (folder.empty()) return kRegCantWrite;
    std::error_code error;
    // A folder that already exists is no error; an existing non-folder at that path fails
    // is_directory below, and the access check uses the effective ids.
    std::filesystem::create_directories(folder, error);
    if (error) return resultOfErrno(error.value());
    if (!std::filesystem::is_directory(folder, error)) return kRegCantWrite;
    if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return resultOfErrno(errno);
    return kRegSuccess;
}

RegResult saveHive(HiveId hive, const Hive& contents) {
    // The folder must exist before saveFile runs, because its prepare step fails with
    // MissingFolder when the destination's folder is absent.
    if (RegResult ready = checkWritable(); ready != kRegSuccess) return ready;
    SaveOptions options;
    options.beforeRename = [](const std::string& temporary, const std::string& destination) {
        RegistryRenameHook hook;
        {
            std::lock_guard lock(hookMutex);
            hook = renameHook;
        }
        return hook ? hook(temporary, destination) : 0;
    };
    // The text is built before the save starts, so the producer only writes one buffer, and a
    // failed write makes it return false.
    const std::string text = formatHiveText(contents, hiveName(hive));
    SaveResult saved = saveFile(
        hiveFilePath(hive), [&](SaveSink& sink) { return sink.write(text.data(), text.size()); }, options);
    if (saved.ok()) return kRegSuccess;
    // ReadOnlyFile, the hive file itself being unwritable, is reported as access denied as well;
    // disk full and other failures become kRegCantWrite.
    return saved.failure == SaveFailure::AccessDenied || saved.failure == SaveFailure::ReadOnlyFile ? kRegAccessDenied
                                                                                                   : kRegCantWrite;
}

}  // namespace regstore
}  // namespace win::sys
