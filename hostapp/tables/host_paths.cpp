#include "tables/host_paths.h"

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
    if (!hostPath.empty() && hostPath.front() == '/') {
        return hostPath;
    }
    std::filesystem::path path(systemPathOf(hostPath));
    std::error_code ignored;
    std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    if (ignored) {
        return hostPath;
    }
    return hostPathOf(absolute.lexically_normal().string());
}

std::string joinHostPath(const std::string& base, const std::string& path) {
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
    return slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

}  // namespace hostapp::tables
