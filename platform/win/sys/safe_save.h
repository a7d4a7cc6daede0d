#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "win/export.h"

// The one way every file of the host and the platform is written (documents, backups, settings
// files, registry hives): the new content goes to an unnamed temporary file in the destination's
// folder, every write, the sync and the close are checked, and only a complete, synced file is
// renamed over the destination. On any failure the destination is exactly as it was and nothing
// half-written remains; a process killed mid-save leaves at most a temporary whose name carries
// its process id, which the next save in that folder removes. Paths are UTF-8.
namespace win::sys {

enum class SaveFailure {
    None,
    DiskFull,        // no space left (or quota exceeded)
    AccessDenied,    // the folder or the file may not be written by this process
    ReadOnlyFile,    // the file is marked read-only
    MissingFolder,   // the destination's folder does not exist
    NotAFile,        // the destination is a folder or a special file
    InUse,           // another process is writing the file
    ChangedOnDisk,   // the file changed since it was read
    Failed,          // anything else (the system's error says what)
};

// The steps of a save, in order; a failure names the step it happened in.
// Commit is the one small write that makes an appended update part of the file (see appendToFile).
enum class SaveStep { Prepare, Create, Write, Sync, Close, Verify, Link, Rename, Commit };

struct SaveResult {
    SaveFailure failure = SaveFailure::None;
    SaveStep step = SaveStep::Prepare;
    int systemError = 0;  // errno of the failed call, 0 when none applies
    bool ok() const { return failure == SaveFailure::None; }
};

// What identifies one version of a file: a save over it can tell whether another program replaced
// or rewrote it meanwhile.
struct FileVersion {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedSeconds = 0;
    long modifiedNanoseconds = 0;
    bool operator==(const FileVersion&) const = default;
};

QMWIN_API std::optional<FileVersion> fileVersionOf(int fd);
QMWIN_API std::optional<FileVersion> fileVersionOf(const std::string& path);

// The new file's bytes, buffered; after the first failed write every later write fails too.
class QMWIN_API SaveSink {
public:
    bool write(const void* bytes, std::size_t count);
    bool failed() const { return error_ != 0; }

private:
    friend class SaveWriter;
    friend class AppendWriter;
    SaveSink(int fd, const std::string& destination, off_t offset = -1)
        : fd_(fd), destination_(destination), offset_(offset) {}
    bool flush();

    int fd_;
    const std::string& destination_;
    off_t offset_;  // where the next bytes go, or -1 to write at the file's position
    int error_ = 0;
    std::string buffer_;
};

// Fills the sink; returns false (or throws) to abandon the save.
using SaveProducer = std::function<bool(SaveSink&)>;

struct SaveOptions {
    // When set, the destination must still be this version of the file (checked under an exclusive
    // lock taken on `guardFd`, an open descriptor of the file that was read).
    std::optional<FileVersion> expectedVersion;
    int guardFd = -1;
    // Runs with the complete temporary file's path just before the rename; a non-zero errno it
    // returns fails the save at the rename step (tests use it).
    std::function<int(const std::string& temporary, const std::string& destination)> beforeRename;
};

// Writes what `produce` gives to `destination` as described above. A file that is replaced keeps
// its permission bits and, where the process may set them, its owner and group. Hard links of the
// destination are not followed: the name given gets the new file, other names keep the old one.
// Exceptions of `produce` pass through after the temporary is removed.
QMWIN_API SaveResult saveFile(const std::string& destination, const SaveProducer& produce,
                              const SaveOptions& options = {});

// An update for the end of a file: `body` goes right after the file's last byte, then `tail`. The
// tail is written in two versions of the same length: first `provisionalTail`, under which the file
// must still read as before (the body is not yet part of it), then `finalTail`, which makes the
// update part of the file.
struct AppendedUpdate {
    std::string body;
    std::string provisionalTail;
    std::string finalTail;
};

// Appends `update` to `destination` in place, without a copy of the file. The destination must
// still be `options.expectedVersion` (checked under the lock on `options.guardFd`, both required).
// Order: the provisional tail at its final position, the body, a sync, the final tail (the commit),
// a sync; every write and sync is checked. On any failure the file is cut back to its old length
// and synced, so it is byte for byte as it was. A process killed meanwhile leaves the old bytes
// untouched in front; what follows them reads as the old file (before the commit) or as the updated
// one (after it). `beforeRename` of the options runs just before the commit.
QMWIN_API SaveResult appendToFile(const std::string& destination, const AppendedUpdate& update,
                                  const SaveOptions& options);

// Copies the bytes of the open file `sourceFd`, from its start, into the sink.
QMWIN_API bool copyFileInto(int sourceFd, SaveSink& sink);

// The reason of a failed save in the host's words (Japanese, UTF-8), naming `path`.
QMWIN_API std::string describeSaveFailure(const SaveResult& result, const std::string& path);

// Tests: called at each step with the destination; a non-zero errno it returns makes that step fail
// as if the system had returned it. An empty function removes the hook.
QMWIN_API void setSaveFaultHook(std::function<int(SaveStep step, const std::string& destination)> hook);

}  // namespace win::sys
