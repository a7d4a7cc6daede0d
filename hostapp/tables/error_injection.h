#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "tables/host_config.h"

namespace hostapp::tables {

// Raises the errors the host's configuration asks for (see InjectedError), so that tests can see
// how a plug-in copes with a host that fails at a chosen call.
class ErrorInjection {
public:
    // `injected` is the configuration's list; replacing its contents takes effect at once.
    explicit ErrorInjection(std::vector<InjectedError>& injected) : injected_(injected) {}

    // Called at the start of every operation that may raise: raises the configured error when this
    // call is the one it is due at. `pageIndex` names the page the operation is about, if any.
    void enter(std::string_view operation, std::optional<int> pageIndex = std::nullopt);

private:
    std::vector<InjectedError>& injected_;
};

}  // namespace hostapp::tables
