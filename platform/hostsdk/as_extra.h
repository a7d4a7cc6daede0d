#pragma once

// The ASExtra table: host text objects, which hold Unicode text and convert to and from
// byte encodings, and the names of paths as text. Text objects that an operation returns
// belong to the caller (destroyText); those handed to an operation that "takes over" one
// belong to the host from then on.
#include <cstddef>

#include "hostsdk/types.h"

namespace hostsdk {

struct ASExtraTable {
    static constexpr char kName[] = "ASExtra";
    static constexpr Version kVersion = 0x00060000;

    // A new, empty text object.
    Text (*createText)();
    // The host's own byte encoding (our host: code page 932).
    TextEncoding (*hostEncoding)();
    // Replaces the text with NUL-terminated bytes in an encoding; invalid bytes become a
    // replacement character. Raises kBadParameter for an unknown encoding.
    void (*setTextFromBytes)(Text text, const char* bytes, TextEncoding encoding);
    // A NUL-terminated UTF-16 copy (host byte order) in host memory: free it with CoreTable::memFree.
    char16_t* (*textUtf16Copy)(Text text);
    // Destroys a text object; null is ignored.
    void (*destroyText)(Text text);

    // The last component of a path (its file name, extension included) as a new text object.
    Text (*fileNameOfPath)(FileSystem fileSystem, Path path);
    // The whole path in the file system's display form (for a local file the platform
    // path) as a new text object.
    Text (*displayPath)(FileSystem fileSystem, Path path);
};

}  // namespace hostsdk
