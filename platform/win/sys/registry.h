#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "win/export.h"

// The registry: a per-installation key-value store shaped like the Windows calls that read and
// write it, so that code using it reads like code for the original platform.
//
// Keys live under hives (local machine, current user); a key path names its folders from the
// hive down, separated by backslashes. Key and value names compare without regard to ASCII
// case, as on Windows. All names and texts passed in and out are code page 932 bytes.
//
// Each hive is kept in one text file in the registry export format ("Windows Registry Editor
// Version 5.00"), UTF-8 encoded, named after the hive (HKEY_LOCAL_MACHINE.reg, ...), in the
// folder named by QUILLMARK_REGISTRY_DIR, else $XDG_DATA_HOME/quillmark/registry, else
// ~/.local/share/quillmark/registry. Every call reads the file afresh; every change rewrites it
// atomically. A damaged file reads as missing values.
namespace win::sys {

// Result codes, numerically those of Windows.
using RegResult = std::int32_t;
inline constexpr RegResult kRegSuccess = 0;
inline constexpr RegResult kRegFileNotFound = 2;     // key or value missing
inline constexpr RegResult kRegAccessDenied = 5;     // location not writable, or key opened for reading
inline constexpr RegResult kRegInvalidHandle = 6;    // not an open key
inline constexpr RegResult kRegInvalidParameter = 87;
inline constexpr RegResult kRegMoreData = 234;       // the caller's buffer is too small
inline constexpr RegResult kRegCantWrite = 1013;     // the store could not be written

// Value types, numerically those of Windows.
using RegType = std::uint32_t;
inline constexpr RegType kRegNone = 0;
inline constexpr RegType kRegSz = 1;        // text, code page 932, terminating zero counted in the size
inline constexpr RegType kRegExpandSz = 2;
inline constexpr RegType kRegBinary = 3;
inline constexpr RegType kRegDword = 4;     // 32-bit number, little-endian
inline constexpr RegType kRegMultiSz = 7;
inline constexpr RegType kRegQword = 11;

// Access asked for when opening a key.
enum class RegAccess { Read, AllAccess };

// A key handle: one of the predefined hive roots, or a key opened by regCreateKeyEx or
// regOpenKeyEx. Handles are checked, so a stale or made-up handle yields kRegInvalidHandle.
struct RegKey {
    std::uint32_t id = 0;
    friend bool operator==(RegKey, RegKey) = default;
};
inline constexpr RegKey kHkeyCurrentUser{0x80000001u};
inline constexpr RegKey kHkeyLocalMachine{0x80000002u};

// Opens `subKey` below `parent` with full access, creating it (and any missing folders above
// it) when missing. Fails with kRegAccessDenied when the store's folder cannot be written.
QMWIN_API RegResult regCreateKeyEx(RegKey parent, std::string_view subKey, RegKey* result);

// Opens an existing key; kRegFileNotFound when it does not exist. An empty `subKey` opens
// `parent` itself again. Asking for AllAccess checks the store's folder as regCreateKeyEx does.
QMWIN_API RegResult regOpenKeyEx(RegKey parent, std::string_view subKey, RegAccess access,
                                 RegKey* result);

// Sets the value `name` (empty: the key's default value) to `size` bytes of `data` with `type`,
// and writes the store. For kRegSz the size counts the terminating zero, as on Windows.
QMWIN_API RegResult regSetValueEx(RegKey key, std::string_view name, RegType type, const void* data,
                                  std::uint32_t size);

// Reads the value `name`. `type` (optional) receives its type. With `data` null, `*size`
// receives the value's size in bytes. Otherwise `*size` holds the buffer size on entry: when
// the value fits it is copied and `*size` receives the bytes copied; when it does not,
// nothing is written to `data`, `*size` receives the size needed and the result is
// kRegMoreData. A text value stored without its terminating zero counts one byte more and is
// handed out with the zero added, so a text read successfully is always terminated.
QMWIN_API RegResult regQueryValueEx(RegKey key, std::string_view name, RegType* type, void* data,
                                    std::uint32_t* size);

// Closes a key opened by regCreateKeyEx or regOpenKeyEx (closing a hive root does nothing).
// RegKeyGuard (reg_key_guard.h) does it when the key's scope ends.
QMWIN_API RegResult regCloseKey(RegKey key);

// The folder that holds the hive files, in UTF-8 (empty when no home folder is known).
QMWIN_API std::string registryFolder();

// Replaces the rename that puts a newly written hive file in place of the old one, so tests
// can make it fail. The hook gets the temporary and the final path (UTF-8) and returns 0 on
// success or an errno value. An empty function restores the real rename.
using RegistryRenameHook = std::function<int(const std::string& from, const std::string& to)>;
QMWIN_API void setRegistryRenameHook(RegistryRenameHook hook);

}  // namespace win::sys
