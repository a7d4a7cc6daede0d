/*
 * Derives the plug-in and data folders from where the running program lives: PREFIX is the parent
 * of the folder of /proc/self/exe, and environment variables that are set and non-empty come
 * first. Each lookup falls back quietly to an empty text or the build folder when a path is
 * missing or the filesystem reports an error.
 */
#include "loader/install_layout.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "loader/plugin_loader.h"

namespace hostapp::loader {
namespace {

namespace fs = std::filesystem;

bool isSet(const char* variable) {
    const char* value = ::getenv(variable);
    // An empty value counts as unset, so an empty QUILLMARK_PLUGIN_DIR overrides nothing.
    return value != nullptr && *value != '\0';
}

// PREFIX, from PREFIX/bin.
fs::path installationPrefix(const std::string& programFolder) {
    // For example, "/usr/local/bin" gives "/usr/local".
    return programFolder.empty() ? fs::path() : fs::path(programFolder).parent_path();
}

}  // namespace

std::string programFolder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.parent_path().string();
}

std::string pluginFolder(const std::string& buildFolder, const std::string& programFolder) {
    if (isSet("QUILLMARK_PLUGIN_DIR")) return ::getenv("QUILLMARK_PLUGIN_DIR");
    const fs::path prefix = installationPrefix(programFolder);
    if (!prefix.empty()) {
        const fs::path installed = prefix / "lib" / "quillmark";
        std::error_code error;
        // The installed folder is taken only when the plug-in library is really there; otherwise
        // the build folder is used.
        if (fs::is_regular_file(installed / PluginLoader::kLibraryName, error)) return installed.string();
    }
    return buildFolder;
}

std::string installedDataFolder(const std::string& programFolder) {
    const fs::path prefix = installationPrefix(programFolder);
    if (prefix.empty()) return {};
    const fs::path data = prefix / "share" / "quillmark" / "ProgramData";
    std::error_code error;
    return fs::is_directory(data, error) ? data.string() : std::string();
}

void useInstalledDataFolder() {
    if (isSet("QUILLMARK_COMMON_APPDATA")) return;
    // Overwriting is reached only when the variable is unset or empty, because of the check above.
    if (const std::string data = installedDataFolder(); !data.empty()) ::setenv("QUILLMARK_COMMON_APPDATA", data.c_str(), 1);
}

}  // namespace hostapp::loader
