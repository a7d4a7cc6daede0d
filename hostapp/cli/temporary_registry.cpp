#include "cli/temporary_registry.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace hostapp::cli {
namespace {
constexpr char kVariable[] = "QUILLMARK_REGISTRY_DIR";
// The run's registry goes away with the run: in memory, the synced saves of its hives (a few dozen
// a run) cost nothing, where on a busy disk they took a quarter of a second.
constexpr char kMemoryFolder[] = "/dev/shm";
}  // namespace

TemporaryRegistry::TemporaryRegistry() : folder_("quillmark-registry-", kMemoryFolder) {
    if (const char* value = getenv(kVariable)) previous_ = value;
    if (!folder_.path().empty()) setenv(kVariable, folder_.path().c_str(), 1);
}

TemporaryRegistry::TemporaryRegistry(const std::string& storedFolder) : TemporaryRegistry() {
    if (folder_.path().empty() || storedFolder.empty()) return;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(storedFolder, error)) {
        std::error_code ignored;
        if (entry.is_regular_file(ignored)) {
            std::filesystem::copy_file(entry.path(), std::filesystem::path(folder_.path()) / entry.path().filename(), ignored);
        }
    }
}

TemporaryRegistry::~TemporaryRegistry() {
    if (folder_.path().empty()) return;
    if (previous_) {
        setenv(kVariable, previous_->c_str(), 1);
    } else {
        unsetenv(kVariable);
    }
}

}  // namespace hostapp::cli
