#pragma once

// The Core table: atoms, the host's other tables, callbacks, error texts, the alert,
// configuration values, memory, file systems and path names. The setup record carries it
// at handshake version 2.0; the plug-in imports it again by name at kVersion.
#include <cstddef>

#include "hostsdk/callbacks.h"
#include "hostsdk/types.h"

namespace hostsdk {

// Path kind of makePath: the data is a NUL-terminated path in the host encoding (code page
// 932), in the platform's form with '/' between folders.
inline constexpr char kPathKindCString[] = "Cstring";
// Configuration key of the host product's name; its value is a NUL-terminated string.
inline constexpr char kConfigProduct[] = "Product";

struct CoreTable {
    static constexpr char kName[] = "Core";
    static constexpr Version kVersion = 0x00050000;

    // The atom of a string, made on first use; raises kBadParameter for null.
    Atom (*atomFromString)(const char* text);
    // The string of an atom (host-owned, lives as long as the host), or null when it has none.
    const char* (*atomToString)(Atom atom);

    // The table named by the atom at that version (or a later compatible one), or null when
    // the host does not offer it at that version. Never raises.
    const void* (*requestTable)(Atom name, Version version);

    // A callback through which the host calls `proc` for the extension; raises kBadParameter.
    Callback (*createCallback)(ExtensionId extension, AnyProc proc);
    // Frees a callback; null is ignored. Never raises.
    void (*destroyCallback)(Callback callback);

    // Writes the text of an error code (host encoding, NUL-terminated, cut on a character
    // boundary to fit) into buffer and returns it; unknown codes get a general text. Never raises.
    char* (*errorText)(ErrorCode code, char* buffer, std::size_t bufferSize);
    // Shows a text (host encoding) in the host's alert with an OK button; returns when closed.
    void (*alertNote)(const char* text);

    // Host-owned data of a configuration value (see kConfigProduct), or null for an unknown key.
    const void* (*configValue)(Atom key);

    // A block of host memory; raises kOutOfMemory.
    void* (*memAlloc)(std::size_t size);
    // Frees memory the host handed out (memAlloc, UTF-16 copies of texts); null is ignored.
    void (*memFree)(void* block);

    // The host's default (local) file system. Never raises.
    FileSystem (*defaultFileSystem)();
    // A new path name from data of the given kind (kPathKindCString), relative to `relativeTo`
    // when that is not null; release it with releasePath. Raises kBadPath.
    Path (*makePath)(FileSystem fileSystem, Atom pathKind, const void* data, Path relativeTo);
    // Releases a path name made by makePath or acquireFilePath; null is ignored.
    void (*releasePath)(FileSystem fileSystem, Path path);
    // The file system that a file belongs to.
    FileSystem (*fileFileSystem)(File file);
    // A new path name of a file (in its own file system); release it with releasePath.
    Path (*acquireFilePath)(File file);
};

}  // namespace hostsdk
