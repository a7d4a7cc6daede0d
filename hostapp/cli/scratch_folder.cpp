#include "cli/scratch_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace hostapp::cli {

ScratchFolder::ScratchFolder(std::string_view prefix) {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / (std::string(prefix) + "XXXXXX")).string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code error;
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
}

}  // namespace hostapp::cli
