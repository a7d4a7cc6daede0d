#pragma once

#include <map>
#include <memory>
#include <utility>

#include "hostsdk/host_error.h"

namespace hostapp::tables {

// The live objects of one kind that the host handed out. A handle the plug-in passes back is
// looked up here before use, so a stale or foreign handle raises kBadParameter instead of being
// dereferenced.
template <typename T>
class ObjectRegistry {
public:
    template <typename... Args>
    T* make(Args&&... args) {
        auto object = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = object.get();
        objects_.emplace(raw, std::move(object));
        return raw;
    }

    // The object behind a handle, or null when the handle is not one of ours (null included).
    T* find(const void* handle) const {
        auto found = objects_.find(handle);
        return found == objects_.end() ? nullptr : found->second.get();
    }

    T& require(const void* handle) const {
        T* object = find(handle);
        if (object == nullptr) {
            throw hostsdk::HostError(hostsdk::errors::kBadParameter);
        }
        return *object;
    }

    // Takes the object out of the registry; it is destroyed when the result goes away.
    std::unique_ptr<T> take(const T* object) {
        auto found = objects_.find(object);
        if (found == objects_.end()) {
            return nullptr;
        }
        std::unique_ptr<T> taken = std::move(found->second);
        objects_.erase(found);
        return taken;
    }

    void erase(const T* object) { take(object); }

    template <typename Predicate>
    T* findIf(Predicate predicate) const {
        for (const auto& [key, object] : objects_) {
            if (predicate(*object)) {
                return object.get();
            }
        }
        return nullptr;
    }

    std::size_t size() const { return objects_.size(); }
    void clear() { objects_.clear(); }

    template <typename Visit>
    void forEach(Visit visit) const {
        for (const auto& [key, object] : objects_) {
            visit(*object);
        }
    }

private:
    std::map<const void*, std::unique_ptr<T>> objects_;
};

// Host objects travel as the interface's opaque handles.
template <typename Handle, typename T>
Handle toHandle(T* object) {
    return reinterpret_cast<Handle>(object);
}

}  // namespace hostapp::tables
