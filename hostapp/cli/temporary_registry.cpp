#include "cli/temporary_registry.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace hostapp::cli {
namespace {
constexpr char kVariable[] = "QUILLMARK_REGISTRY_DIR";
}

TemporaryRegistry::TemporaryRegistry() {
    if (const char* value = getenv(kVariable)) previous_ = value;
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "quillmark-registry-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    setenv(kVariable, folder_.c_str(), 1);
}

TemporaryRegistry::~TemporaryRegistry() {
    if (folder_.empty()) return;
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
    if (previous_) {
        setenv(kVariable, previous_->c_str(), 1);
    } else {
        unsetenv(kVariable);
    }
}

}  // namespace hostapp::cli
