/*
 * Raises an injected error when a matching entry reaches its call count. Every matching entry
 * counts the call, even after an earlier one has already supplied the code to raise.
 */
#include "tables/error_injection.h"

#include "hostsdk/host_error.h"

namespace hostapp::tables {

void ErrorInjection::enter(std::string_view operation, std::optional<int> pageIndex) {
    std::optional<hostsdk::ErrorCode> due;
    for (InjectedError& injected : injected_) {
        if (injected.operation != operation || (injected.pageIndex && injected.pageIndex != pageIndex)) {
            continue;
        }
        int call = ++injected.callsSeen;
        // With callNumber 3, call 3 is due; with repeat set, calls 4, 5 and onward are due too.
        bool isDue = call == injected.callNumber || (injected.repeat && call > injected.callNumber);
        if (isDue && !due) {
            due = injected.code;
        }
    }
    if (due) {
        throw hostsdk::HostError(*due);
    }
}

}  // namespace hostapp::tables
