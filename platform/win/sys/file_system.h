#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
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

// Replaces (or creates) the file with `bytes`, as a whole or not at all; false when it fails.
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
    // Starts writing a new content for the file (created or replaced). What is written is kept
    // until close(), which puts it in place as a whole or not at all (see safe_save.h); false when
    // the folder is missing or the file may not be written.
    bool createForWriting(std::string_view path);

    // Reads up to `count` bytes; returns how many were read (fewer only at the end of the
    // file or on an error).
    std::size_t read(void* buffer, std::size_t count);
    // Writes `count` bytes; returns how many were written (fewer only on an error).
    std::size_t write(const void* buffer, std::size_t count);
    // Closes the file; false when the data could not be written out (the file is then as it was).
    bool close();

    bool isOpen() const { return fd_ >= 0 || pending_ != nullptr; }

private:
    struct PendingWrite {
        std::string path;  // UTF-8
        std::string bytes;
    };
    bool open(std::string_view path, int flags);
    int fd_ = -1;
    std::unique_ptr<PendingWrite> pending_;
};

}  // namespace win::sys
