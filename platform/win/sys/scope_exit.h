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
    ~ScopeExit() {
        if (armed_) {
            action_();
        }
    }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

    // The action will not run: the step it undoes has succeeded.
    void dismiss() noexcept { armed_ = false; }

private:
    Action action_;
    bool armed_ = true;
};

}  // namespace win::sys
