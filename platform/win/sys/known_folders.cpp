/*
 * Finds the user's home, documents and shared application data folders and answers them as code
 * page 932 paths. The answer is empty when no folder is found or the code page cannot name it
 * exactly. The documents folder is the first existing one among the XDG_DOCUMENTS_DIR variable,
 * the user-dirs.dirs entry, ~/Documents and home itself.
 */
#include "win/sys/known_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>

#include "win/sys/cp932.h"

#ifndef QUILLMARK_COMMON_APPDATA_DEFAULT
// A build setting; the QUILLMARK_COMMON_APPDATA environment variable overrides it at run time.
#define QUILLMARK_COMMON_APPDATA_DEFAULT "/usr/local/share/quillmark/ProgramData"
#endif

namespace win::sys {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool isFolder(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The path in code page 932, when the code page can name it exactly.
std::optional<std::string> asCp932(const std::string& utf8) {
    std::string cp932 = utf8ToCp932(utf8);
    // The round trip rejects a path with any character the code page lacks or stores as another.
    if (cp932ToUtf8(cp932) != utf8) return std::nullopt;
    return cp932;
}

// The value of XDG_DOCUMENTS_DIR in user-dirs.dirs: a double-quoted, shell-escaped path that
// is absolute or starts with $HOME. The file is read as the shell would: the last entry wins.
std::string documentsEntry(const std::string& home) {
    std::string config = environment("XDG_CONFIG_HOME");
    // An empty or relative XDG_CONFIG_HOME is ignored in favour of ~/.config.
    if (config.empty() || config.front() != '/') config = home + "/.config";
    std::ifstream file(config + "/user-dirs.dirs");
    constexpr std::string_view kPrefix = "XDG_DOCUMENTS_DIR=\"";
    std::string line;
    std::string entry;
    while (std::getline(file, line)) {
        std::string_view text(line);
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
        if (!text.starts_with(kPrefix)) continue;
        std::string value;
        bool closed = false;
        for (std::size_t i = kPrefix.size(); i < text.size() && !closed; ++i) {
            if (text[i] == '"') closed = true;
            else if (text[i] == '\\' && i + 1 < text.size()) value += text[++i];
            else value += text[i];
        }
        if (!closed) continue;
        // A backslash escapes the next character, and a line without a closing quote is ignored.
        // "$HOME/Docs" becomes home + "/Docs", and other relative values are ignored. A later
        // valid line replaces an earlier one.
        if (value == "$HOME" || value.starts_with("$HOME/")) entry = home + value.substr(5);
        else if (value.starts_with("/")) entry = value;
    }
    return entry;
}

}  // namespace

std::string userHomeFolder() {
    std::string home = environment("HOME");
    if (!home.empty()) return home;
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[4096];
    // With HOME unset or empty, the home comes from the user's password entry, or is empty when
    // that lookup fails.
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return "";
}

std::string documentsFolder() {
    try {
        std::string home = userHomeFolder();
        std::string candidates[] = {
            environment("XDG_DOCUMENTS_DIR"),
            home.empty() ? "" : documentsEntry(home),
            home.empty() ? "" : home + "/Documents",
            home,
        };
        for (const std::string& candidate : candidates) {
            if (!isFolder(candidate)) continue;
            // A folder the code page cannot name is passed over for the next candidate; trailing
            // slashes go first, so "/home/u/" is checked as "/home/u".
            if (auto path = asCp932(withoutTrailingSlash(candidate))) return *path;
        }
    } catch (...) {
    }
    return "";
}

std::string commonAppDataFolder() {
    try {
        std::string folder = environment("QUILLMARK_COMMON_APPDATA");
        if (folder.empty()) folder = QUILLMARK_COMMON_APPDATA_DEFAULT;
        // The folder is not checked for existence here.
        return asCp932(withoutTrailingSlash(folder)).value_or("");
    } catch (...) {
        return "";
    }
}

}  // namespace win::sys
