#pragma once

#include <utility>

#include "win/sys/registry.h"

// An open registry key that closes itself, so that no path out of a function (an early return,
// an exception) leaves a key open:
//
//     win::sys::RegKeyGuard key;
//     if (regOpenKeyEx(kHkeyLocalMachine, path, RegAccess::Read, key.receive()) != kRegSuccess) return;
//     regQueryValueEx(key.get(), ...);
namespace win::sys {

class RegKeyGuard {
public:
    RegKeyGuard() noexcept = default;
    explicit RegKeyGuard(RegKey key) noexcept : key_(key) {}
    ~RegKeyGuard() { close(); }
    RegKeyGuard(RegKeyGuard&& other) noexcept : key_(other.release()) {}
    RegKeyGuard& operator=(RegKeyGuard&& other) noexcept {
        if (this != &other) {
            close();
            key_ = other.release();
        }
        return *this;
    }
    RegKeyGuard(const RegKeyGuard&) = delete;
    RegKeyGuard& operator=(const RegKeyGuard&) = delete;

    RegKey get() const noexcept { return key_; }
    explicit operator bool() const noexcept { return key_ != RegKey{}; }

    // Where regCreateKeyEx or regOpenKeyEx puts the key it opens; a key held before is closed.
    RegKey* receive() noexcept {
        close();
        return &key_;
    }

    // Hands the key over; this no longer closes it.
    RegKey release() noexcept { return std::exchange(key_, RegKey{}); }

    // Closes the key now; kRegSuccess when none was held.
    RegResult close() noexcept { return *this ? regCloseKey(release()) : kRegSuccess; }

private:
    RegKey key_{};  // id 0: no key
};

}  // namespace win::sys
