#include "cli/temporary_registry.h"

#include <stdlib.h>

namespace hostapp::cli {
namespace {
constexpr char kVariable[] = "QUILLMARK_REGISTRY_DIR";
}

TemporaryRegistry::TemporaryRegistry() : folder_("quillmark-registry-") {
    if (const char* value = getenv(kVariable)) previous_ = value;
    if (!folder_.path().empty()) setenv(kVariable, folder_.path().c_str(), 1);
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
