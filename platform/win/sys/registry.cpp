/*
 * Implements the registry calls on top of hive files, each call's body running inside guarded. A
 * handle resolves through `openKeys` to a hive and a UTF-8 path; the hive is loaded afresh for
 * that call and saved back when it changed. Handles are numbers handed out by registerKey and
 * removed by regCloseKey, while the two hive roots are fixed ids that never enter the table. Names
 * arrive in code page 932 and are converted to UTF-8 before they touch the hive.
 */
#include "win/sys/registry.h"

#include <cstring>
#include <map>
#include <mutex>
#include <optional>

#include "win/sys/cp932.h"
#include "win/sys/registry_hive.h"
#include "win/sys/registry_storage.h"

namespace win::sys {
namespace {

using regstore::Hive;
using regstore::HiveId;

// Limits of the Windows registry: a key name of 255 bytes, a value of 1 MiB.
constexpr std::size_t kMaxKeyNameBytes = 255;
constexpr std::size_t kMaxValueNameBytes = 16383;
constexpr std::uint32_t kMaxValueBytes = 1u << 20;
constexpr RegResult kRegInternalError = 1359;

// What a handle stands for: its hive, its path below that hive, and the access it was opened with.
struct OpenKey {
    HiveId hive;
    std::string path;  // UTF-8, below the hive
    RegAccess access;
};

// Every call runs under this lock, so the read, change and write of a hive file are one step
// within the process.
std::mutex registryMutex;
std::map<std::uint32_t, OpenKey> openKeys;
std::uint32_t nextHandle = 1;

// A hive root resolves to its hive's empty path with full access. Any other id resolves only while
// it is still in openKeys, so closed or made-up ids yield nullopt.
std::optional<OpenKey> resolve(RegKey key) {
    if (key == kHkeyCurrentUser) return OpenKey{HiveId::CurrentUser, "", RegAccess::AllAccess};
    if (key == kHkeyLocalMachine) return OpenKey{HiveId::LocalMachine, "", RegAccess::AllAccess};
    auto it = openKeys.find(key.id);
    if (it == openKeys.end()) return std::nullopt;
    return it->second;
}

RegKey registerKey(OpenKey key) {
    // Handle numbers stay below those of the hive roots and skip 0.
    if (nextHandle >= kHkeyCurrentUser.id) nextHandle = 1;
    while (openKeys.count(nextHandle)) ++nextHandle;
    // Numbers already taken were skipped above, so the emplace always inserts. The number after it
    // is where the next search starts.
    openKeys.emplace(nextHandle, std::move(key));
    return RegKey{nextHandle++};
}

bool validKeyName(std::string_view subKey) {
    if (!regstore::isValidKeyPath(subKey)) return false;
    std::size_t start = 0;
    // Measures each backslash-separated part against the limit. For "ab\c" the parts are 2 and 1
    // bytes long, and the loop ends with start at 5, past the size.
    while (start <= subKey.size()) {
        std::size_t end = subKey.find('\\', start);
        if (end == std::string_view::npos) end = subKey.size();
        if (end - start > kMaxKeyNameBytes) return false;
        start = end + 1;
    }
    return true;
}

// The UTF-8 path of `subKey` below `parent`.
std::string childPath(const OpenKey& parent, std::string_view subKey) {
    std::string child = cp932ToUtf8(subKey);
    // An empty subKey yields the parent's own path, which is how regOpenKeyEx with "" reopens the
    // parent. Below a hive root, the converted subKey alone is the path.
    if (parent.path.empty()) return child;
    return child.empty() ? parent.path : parent.path + "\\" + child;
}

bool isText(RegType type) { return type == kRegSz || type == kRegExpandSz; }

template <typename Body>
RegResult guarded(Body body) {
    // The lock is taken inside try, so a body that throws releases it and answers
    // kRegInternalError instead of letting the exception escape.
    try {
        std::lock_guard lock(registryMutex);
        return body();
    } catch (...) {
        return kRegInternalError;
    }
}

}  // namespace

RegResult regCreateKeyEx(RegKey parent, std::string_view subKey, RegKey* result) {
    return guarded([&]() -> RegResult {
        if (!result || !validKeyName(subKey)) return kRegInvalidParameter;
        auto base = resolve(parent);
        if (!base) return kRegInvalidHandle;
        if (base->access != RegAccess::AllAccess) return kRegAccessDenied;
        // This runs before anything is loaded, so an unwritable folder fails the call even when
        // the key already exists.
        if (RegResult ready = regstore::checkWritable(); ready != kRegSuccess) return ready;

        std::string path = childPath(*base, subKey);
        Hive hive = regstore::loadHive(base->hive);
        // An existing key is registered under its stored spelling, since names match without case.
        // The hive file is written only when a new key was made.
        if (regstore::Key* existing = hive.findKey(path)) {
            path = existing->path;
        } else {
            hive.createKey(path);
            if (RegResult saved = regstore::saveHive(base->hive, hive); saved != kRegSuccess) return saved;
        }
        *result = registerKey(OpenKey{base->hive, path, RegAccess::AllAccess});
        return kRegSuccess;
    });
}

RegResult regOpenKeyEx(RegKey parent, std::string_view subKey, RegAccess access, RegKey* result) {
    return guarded([&]() -> RegResult {
        if (!result || !validKeyName(subKey)) return kRegInvalidParameter;
        auto base = resolve(parent);
        if (!base) return kRegInvalidHandle;
        // A Read open works below any parent; only AllAccess needs a parent opened with AllAccess.
        if (access == RegAccess::AllAccess && base->access != RegAccess::AllAccess) return kRegAccessDenied;

        Hive hive = regstore::loadHive(base->hive);
        regstore::Key* key = hive.findKey(childPath(*base, subKey));
        if (!key) return kRegFileNotFound;
        // Writability is checked only once the key is found, so a missing key answers
        // kRegFileNotFound first.
        if (access == RegAccess::AllAccess)
            if (RegResult ready = regstore::checkWritable(); ready != kRegSuccess) return ready;
        *result = registerKey(OpenKey{base->hive, key->path, access});
        return kRegSuccess;
    });
}

RegResult regSetValueEx(RegKey key, std::string_view name, RegType type, const void* data, std::uint32_t size) {
    return guarded([&]() -> RegResult {
        auto target = resolve(key);
        if (!target) return kRegInvalidHandle;
        if (target->access != RegAccess::AllAccess) return kRegAccessDenied;
        // A null data pointer is allowed only with size 0, which stores an empty value.
        if ((!data && size > 0) || size > kMaxValueBytes || name.size() > kMaxValueNameBytes ||
            !regstore::isValidValueName(name))
            return kRegInvalidParameter;

        Hive hive = regstore::loadHive(target->hive);
        // A key removed from the file meanwhile is made again.
        regstore::Key& stored = hive.createKey(target->path);
        std::string bytes = data ? std::string(static_cast<const char*>(data), size) : std::string();
        Hive::setValue(stored, cp932ToUtf8(name), type, std::move(bytes));
        return regstore::saveHive(target->hive, hive);
    });
}

RegResult regQueryValueEx(RegKey key, std::string_view name, RegType* type, void* data, std::uint32_t* size) {
    return guarded([&]() -> RegResult {
        auto target = resolve(key);
        if (!target) return kRegInvalidHandle;
        if (data && !size) return kRegInvalidParameter;

        Hive hive = regstore::loadHive(target->hive);
        const regstore::Key* stored = hive.findKey(target->path);
        const regstore::Value* value = stored ? Hive::findValue(*stored, cp932ToUtf8(name)) : nullptr;
        if (!value) return kRegFileNotFound;

        // A text without its terminating zero is handed out with one.
        bool addZero = isText(value->type) && (value->data.empty() || value->data.back() != '\0');
        // Both a stored "ab" without a zero and a stored "ab\0" give needed = 3.
        std::uint32_t needed = static_cast<std::uint32_t>(value->data.size()) + (addZero ? 1 : 0);
        if (type) *type = value->type;
        if (!data) {
            if (size) *size = needed;
            return kRegSuccess;
        }
        if (*size < needed) {
            *size = needed;
            return kRegMoreData;
        }
        std::memcpy(data, value->data.data(), value->data.size());
        if (addZero) static_cast<char*>(data)[value->data.size()] = '\0';
        *size = needed;
        return kRegSuccess;
    });
}

RegResult regCloseKey(RegKey key) {
    return guarded([&]() -> RegResult {
        // Closing a root succeeds without touching the table, since roots are never registered.
        if (key == kHkeyCurrentUser || key == kHkeyLocalMachine) return kRegSuccess;
        return openKeys.erase(key.id) ? kRegSuccess : kRegInvalidHandle;
    });
}

}  // namespace win::sys
