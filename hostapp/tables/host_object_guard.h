#pragma once

#include <functional>
#include <utility>

// An object that the host's tables handed out and that must go back to them (a path, a text, a
// page, a text element...), released when the guard goes, whichever way the scope is left:
//
//     HostObjectGuard target(core.makePath(...), [&](hostsdk::Path path) { core.releasePath(fileSystem, path); });
//     model.saveDocument(document, flags, target.get(), fileSystem, nullptr, nullptr);  // may raise
namespace hostapp::tables {

template <typename Handle>
class HostObjectGuard {
public:
    using Release = std::function<void(Handle)>;

    HostObjectGuard(Handle handle, Release release) : handle_(handle), release_(std::move(release)) {}
    ~HostObjectGuard() { reset(); }
    HostObjectGuard(HostObjectGuard&& other) noexcept
        : handle_(std::exchange(other.handle_, nullptr)), release_(std::move(other.release_)) {}
    HostObjectGuard& operator=(HostObjectGuard&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, nullptr);
            release_ = std::move(other.release_);
        }
        return *this;
    }
    HostObjectGuard(const HostObjectGuard&) = delete;
    HostObjectGuard& operator=(const HostObjectGuard&) = delete;

    Handle get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return handle_ != nullptr; }

    // Hands the object over (to an operation that takes it over); the guard no longer releases it.
    Handle release() noexcept { return std::exchange(handle_, nullptr); }

    // Releases the object now; nothing when there is none.
    void reset() noexcept {
        if (Handle held = release(); held != nullptr && release_) {
            release_(held);
        }
    }

private:
    Handle handle_;
    Release release_;
};

template <typename Handle, typename Release>
HostObjectGuard(Handle, Release) -> HostObjectGuard<Handle>;

}  // namespace hostapp::tables
