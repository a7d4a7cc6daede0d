#pragma once

#include <memory>
#include <vector>

#include "tables/host_objects.h"

namespace hostapp::tables {

// The system fonts as the host hands them to plug-ins: one object each, made on first use and
// kept as long as the host.
class SystemFontHandles {
public:
    const std::vector<std::unique_ptr<HostSysFont>>& all();
    // The font behind a handle; raises kBadParameter for one that is not ours.
    HostSysFont& require(const void* handle);

private:
    std::vector<std::unique_ptr<HostSysFont>> fonts_;
    bool listed_ = false;
};

}  // namespace hostapp::tables
