/*
 * Converts path names between the host's code page 932 form and the system's UTF-8, and does the
 * string work on host paths: making them absolute, joining them, taking the last component, and
 * explaining why a UTF-8 path cannot pass through the code page.
 */
#include "tables/host_paths.h"

#include <cstdio>
#include <filesystem>

#include "win/sys/cp932.h"

namespace hostapp::tables {

std::string systemPathOf(const std::string& hostPath) {
    return win::sys::cp932ToUtf8(hostPath);
}

std::string hostPathOf(const std::string& systemPath) {
    return win::sys::utf8ToCp932(systemPath);
}

std::string absoluteHostPath(const std::string& hostPath) {
    // A leading '/' already counts as absolute, so the file system is not consulted.
    if (!hostPath.empty() && hostPath.front() == '/') {
        return hostPath;
    }
    std::filesystem::path path(systemPathOf(hostPath));
    std::error_code ignored;
    std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    // When the current folder cannot be had, the path comes back as given instead of raising.
    if (ignored) {
        return hostPath;
    }
    return hostPathOf(absolute.lexically_normal().string());
}

std::string unsupportedPathReason(const std::string& systemPath) {
    const std::string lost = win::sys::firstCharacterLostInCp932(systemPath);
    if (lost.empty()) {
        return {};
    }
    const std::u16string unit = win::sys::utf8ToUtf16(lost);
    char32_t code = unit.empty() ? 0 : unit[0];
    // A character above U+FFFF arrives as a surrogate pair, which is combined into one code point:
    // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    if (unit.size() == 2) {
        code = 0x10000 + ((static_cast<char32_t>(unit[0]) - 0xD800) << 10) + (static_cast<char32_t>(unit[1]) - 0xDC00);
    }
    char codePoint[16];
    std::snprintf(codePoint, sizeof codePoint, "U+%04X", static_cast<unsigned>(code));
    return "ファイルのパスに、このプラグインで扱えない文字「" + lost + "」(" + codePoint +
           ") が含まれているため、処理しません。ファイル名またはフォルダ名を変更してください: " + systemPath;
}

std::string joinHostPath(const std::string& base, const std::string& path) {
    // An empty base leaves the path as given; "a/" with "b" and "a" with "b" both give "a/b".
    if (base.empty() || (!path.empty() && path.front() == '/')) {
        return path;
    }
    if (base.back() == '/') {
        return base + path;
    }
    return base + "/" + path;
}

std::string lastComponent(const std::string& hostPath) {
    std::size_t slash = win::sys::cp932FindLastChar(hostPath, '/');
    // A path with no '/' is its own last component.
    return slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

}  // namespace hostapp::tables
