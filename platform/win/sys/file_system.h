#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win/export.h"

// Files and folders named by code page 932 paths (converted to the UTF-8 names of the file
// system here, at the edge). Failures are return values; nothing throws.
namespace win::sys {

// True when something (a file or a folder) exists at `path`.
QMWIN_API bool fileExists(std::string_view path);

// True when `path` is an existing folder.
QMWIN_API bool isDirectory(std::string_view path);

// The size in bytes of the regular file at `path` (links followed); none when it is missing
// or not a regular file.
QMWIN_API std::optional<std::uint64_t> fileSize(std::string_view path);

struct DirectoryEntry {
    std::string name;  // code page 932; a character the code page lacks reads as '?'
    bool isDirectory = false;
};

// The entries of a folder in the order the file system gives them, without "." and "..";
// none when the folder cannot be read.
QMWIN_API std::optional<std::vector<DirectoryEntry>> listDirectory(std::string_view path);

// The file's bytes, at most `maxBytes` of them from its start; none when it cannot be read.
QMWIN_API std::optional<std::string> readFileBytes(
    std::string_view path, std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// Creates the file or truncates it, and writes `bytes`; false when any of it fails.
QMWIN_API bool writeFileBytes(std::string_view path, std::string_view bytes);

// An open file for reading or writing bytes in sequence. Closes itself when destroyed.
class QMWIN_API FileHandle {
public:
    FileHandle() = default;
    ~FileHandle();
    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    // Opens an existing file for reading; false when it cannot be opened (or is a folder).
    bool openForReading(std::string_view path);
    // Creates the file, or truncates an existing one, for writing.
    bool createForWriting(std::string_view path);

    // Reads up to `count` bytes; returns how many were read (fewer only at the end of the
    // file or on an error).
    std::size_t read(void* buffer, std::size_t count);
    // Writes `count` bytes; returns how many were written (fewer only on an error).
    std::size_t write(const void* buffer, std::size_t count);
    // Closes the file; false when the data could not be written out.
    bool close();

    bool isOpen() const { return fd_ >= 0; }

private:
    bool open(std::string_view path, int flags);
    int fd_ = -1;
};

}  // namespace win::sys
