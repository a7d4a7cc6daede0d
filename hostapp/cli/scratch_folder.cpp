/*
 * Makes a uniquely named folder with mkdtemp, under the given parent when that works and under the
 * system temporary folder otherwise, and removes it with its contents on destruction.
 */
#include "cli/scratch_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace hostapp::cli {

// mkdtemp replaces the six X in the pattern's own buffer, so pattern holds the final name. When
// both attempts fail, path_ stays empty.
ScratchFolder::ScratchFolder(std::string_view prefix, const std::string& parent) {
    std::error_code error;
    const std::string name = std::string(prefix) + "XXXXXX";
    if (!parent.empty()) {
        std::string pattern = (std::filesystem::path(parent) / name).string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
            return;
        }
    }
    std::string pattern = (std::filesystem::temp_directory_path(error) / name).string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code error;
    // Errors are caught in error and dropped.
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
}

}  // namespace hostapp::cli
