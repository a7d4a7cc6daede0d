/*
 * Answers file and folder queries and reads and writes whole files for code page 932 paths,
 * converting each path to UTF-8 first and treating one that cannot be converted as missing.
 * FileHandle has two modes: for reading it holds a descriptor in fd_, for writing only pending_,
 * gathering every written byte in memory until close() hands them to saveFile to replace the file
 * in one step. readFileBytes and writeFileBytes wrap FileHandle for whole files.
 */
#include "win/sys/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include "win/sys/cp932.h"
#include "win/sys/safe_save.h"
#include "win/sys/unique_fd.h"
#include "win/sys/unique_handle.h"

namespace win::sys {
namespace {

// The file system's name for a code page 932 path.
std::string nativePath(std::string_view path) {
    // A conversion failure becomes an empty name, which every caller here takes as a path that
    // cannot exist.
    try {
        return cp932ToUtf8(path);
    } catch (...) {
        return "";
    }
}

std::optional<struct stat> statOf(std::string_view path) {
    std::string native = nativePath(path);
    struct stat info {};
    // stat follows symbolic links, so the queries describe what a link points to.
    if (native.empty() || ::stat(native.c_str(), &info) != 0) return std::nullopt;
    return info;
}

}  // namespace

bool fileExists(std::string_view path) { return statOf(path).has_value(); }

bool isDirectory(std::string_view path) {
    auto info = statOf(path);
    return info && S_ISDIR(info->st_mode);
}

std::optional<std::uint64_t> fileSize(std::string_view path) {
    auto info = statOf(path);
    if (!info || !S_ISREG(info->st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(info->st_size);
}

std::optional<std::vector<DirectoryEntry>> listDirectory(std::string_view path) {
    try {
        std::string native = nativePath(path);
        UniqueHandle<DIR, ::closedir> folder(native.empty() ? nullptr : ::opendir(native.c_str()));
        if (!folder) return std::nullopt;
        std::vector<DirectoryEntry> entries;
        while (const dirent* entry = ::readdir(folder.get())) {
            std::string_view name = entry->d_name;
            if (name == "." || name == "..") continue;
            // A name the code page cannot carry would come back as another file's name.
            if (!firstCharacterLostInCp932(name).empty()) continue;
            bool folderEntry = entry->d_type == DT_DIR;
            // The file system may not report the type, or report a link; fstatat follows the link,
            // so a link to a folder lists as a folder.
            if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
                struct stat info {};
                folderEntry = fstatat(dirfd(folder.get()), entry->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
            }
            entries.push_back({utf8ToCp932(name), folderEntry});
        }
        return entries;
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<std::string> readFileBytes(std::string_view path, std::size_t maxBytes) {
    try {
        FileHandle file;
        if (!file.openForReading(path)) return std::nullopt;
        std::string bytes;
        char buffer[65536];
        while (bytes.size() < maxBytes) {
            // Chunks of at most 64 KiB: with maxBytes 100000 the first read asks for 65536, the
            // second for 34464. A short read means end of file or an error and ends the loop.
            std::size_t wanted = std::min(sizeof buffer, maxBytes - bytes.size());
            std::size_t got = file.read(buffer, wanted);
            bytes.append(buffer, got);
            if (got < wanted) break;
        }
        return bytes;
    } catch (...) {
        return std::nullopt;
    }
}

bool writeFileBytes(std::string_view path, std::string_view bytes) {
    FileHandle file;
    if (!file.createForWriting(path)) return false;
    // write only gathers the bytes; close() is where they reach the disk, so its result decides
    // the answer too.
    bool written = file.write(bytes.data(), bytes.size()) == bytes.size();
    return file.close() && written;
}

FileHandle::~FileHandle() { close(); }

FileHandle::FileHandle(FileHandle&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), pending_(std::move(other.pending_)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        pending_ = std::move(other.pending_);
    }
    return *this;
}

bool FileHandle::open(std::string_view path, int flags) {
    close();
    std::string native = nativePath(path);
    if (native.empty()) return false;
    // UniqueFd closes the descriptor on each failing return below; it passes to fd_ only once it
    // is known not to be a folder.
    UniqueFd fd(::open(native.c_str(), flags | O_CLOEXEC, 0666));
    if (!fd) return false;
    struct stat info {};
    // A folder opens for reading on Linux, but it is not a file.
    if (fstat(fd.get(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
    fd_ = fd.release();
    return true;
}

bool FileHandle::openForReading(std::string_view path) { return open(path, O_RDONLY); }

bool FileHandle::createForWriting(std::string_view path) {
    close();
    std::string native = nativePath(path);
    if (native.empty()) return false;
    std::string::size_type slash = native.rfind('/');
    // Parent folder of the UTF-8 path: "a.txt" gives ".", "/a" gives "/" and "/x/y" gives "/x".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : native.substr(0, slash);
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    // An existing target must be a regular file with a write bit set and writable by this process;
    // these checks come now because nothing touches the disk before close().
    if (::stat(native.c_str(), &info) == 0 &&
        (!S_ISREG(info.st_mode) || (info.st_mode & 0222) == 0 || ::access(native.c_str(), W_OK) != 0)) {
        return false;
    }
    pending_ = std::make_unique<PendingWrite>(PendingWrite{native, {}});
    return true;
}

std::size_t FileHandle::read(void* buffer, std::size_t count) {
    if (fd_ < 0 || !buffer) return 0;
    std::size_t done = 0;
    while (done < count) {
        ssize_t got = ::read(fd_, static_cast<char*>(buffer) + done, count - done);
        // A read interrupted by a signal is retried; 0 (end of file) or another error stops with
        // what was read so far.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

std::size_t FileHandle::write(const void* buffer, std::size_t count) {
    if (pending_) {
        if (!buffer && count > 0) return 0;
        // In writing mode every byte is kept in memory, so the answer is the full count.
        pending_->bytes.append(static_cast<const char*>(buffer), count);
        return count;
    }
    if (fd_ < 0 || (!buffer && count > 0)) return 0;
    std::size_t done = 0;
    while (done < count) {
        ssize_t put = ::write(fd_, static_cast<const char*>(buffer) + done, count - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) break;
        done += static_cast<std::size_t>(put);
    }
    return done;
}

bool FileHandle::close() {
    if (pending_) {
        // Moving pending_ out first leaves the handle empty, so a later close(), including the
        // destructor's, answers true without saving again, even after a failed save.
        std::unique_ptr<PendingWrite> pending = std::move(pending_);
        const std::string& bytes = pending->bytes;
        return saveFile(pending->path, [&](SaveSink& sink) { return sink.write(bytes.data(), bytes.size()); }).ok();
    }
    if (fd_ < 0) return true;
    int result = ::close(std::exchange(fd_, -1));
    return result == 0;
}

}  // namespace win::sys
