#pragma once

#include <concepts>
#include <type_traits>
#include <utility>

// Runs an action when the scope is left, by return or by exception: the one way this code base
// undoes a step that must not outlive a failure (a half-built entry, an open window).
//
//     documents.emplace(key, state);
//     win::sys::ScopeExit forget([&] { documents.erase(key); });
//     fill(state);          // may throw: the entry goes again
//     forget.dismiss();     // filled: it stays
namespace win::sys {

template <std::invocable Action>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Action action) noexcept(std::is_nothrow_move_constructible_v<Action>)
        : action_(std::move(action)) {}
    // An action that fails here must not replace the error that may be passing.
    ~ScopeExit() {
        if (armed_) {
            try {
                action_();
            } catch (...) {
            }
        }
    }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

    // The action will not run: the step it undoes has succeeded.
    void dismiss() noexcept { armed_ = false; }

    // Runs the action now, where the order of the steps needs it, instead of at the end; a failure
    // passes to the caller.
    void runNow() {
        if (armed_) {
            armed_ = false;
            action_();
        }
    }

private:
    Action action_;
    bool armed_ = true;
};

}  // namespace win::sys
