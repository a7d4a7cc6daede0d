/*
 * Writes files either by replacement or by an in-place append. saveFile resolves a symbolic link
 * and runs a SaveWriter through prepare, create, write, sync, verify, link, close and rename,
 * stopping at the first step that does not return an ok SaveResult; the writer's destructor closes
 * the descriptor, unlinks a temporary that still has a name and releases the lock. appendToFile
 * runs an AppendWriter through prepare, verify and append, and cuts the file back when the append
 * fails. Both writers feed bytes through a SaveSink, which buffers them and writes either at the
 * file position or at an explicit offset. A process-wide fault hook lets tests fail any step with
 * a chosen errno.
 */
#include "win/sys/safe_save.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <utility>

namespace win::sys {
namespace {

// Named temporaries look like ".qmsave-<pid>-<counter>-<random>"; removeStaleTemporaries reads the
// pid back from the digits right after this prefix.
constexpr char kTemporaryPrefix[] = ".qmsave-";
// The sink writes its buffer out once it reaches 65536 bytes.
constexpr std::size_t kSinkBufferBytes = 1u << 16;

std::mutex hookMutex;
std::function<int(SaveStep, const std::string&)> faultHook;

// The errno a test asks the step to fail with, or 0.
int injectedFault(SaveStep step, const std::string& destination) {
    // The hook is copied under the lock and called after it is released, so a hook may call
    // setSaveFaultHook without deadlocking on this non-recursive mutex.
    std::function<int(SaveStep, const std::string&)> hook;
    {
        std::lock_guard lock(hookMutex);
        hook = faultHook;
    }
    return hook ? hook(step, destination) : 0;
}

// EWOULDBLOCK here comes from a non-blocking flock, meaning another holder of the lock; EFBIG
// counts as a full disk.
SaveFailure failureOfErrno(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return SaveFailure::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS: return SaveFailure::AccessDenied;
    case ENOENT:
    case ENOTDIR: return SaveFailure::MissingFolder;
    case EWOULDBLOCK: return SaveFailure::InUse;
    default: return SaveFailure::Failed;
    }
}

// The first overload derives the failure from errno; the second names the failure itself and may
// carry no errno.
SaveResult failed(SaveStep step, int error) { return {failureOfErrno(error), step, error}; }
SaveResult failed(SaveStep step, SaveFailure failure, int error = 0) { return {failure, step, error}; }

// "/a/b.reg" gives "/a", "/b.reg" gives "/", and "b.reg" gives ".".
std::string folderOf(const std::string& path) {
    std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A symbolic link is saved through: the file it points to gets the new content and the link stays.
std::string resolvedTarget(const std::string& path) {
    // Only a path that is itself a link is resolved; when realpath fails, a dangling link for
    // instance, the path stays as given and the rename replaces the link itself.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return path;
    std::string result(resolved);
    std::free(resolved);
    return result;
}

// Signal 0 only tests for existence; EPERM means the process exists under another user, so only
// ESRCH counts as gone, and pids of zero or below, which would address process groups, never
// count.
bool processIsGone(long pid) { return pid > 0 && pid <= INT_MAX && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

// Temporaries of saves that were killed between naming the new file and renaming it.
void removeStaleTemporaries(const std::string& folder) {
    // A temporary is removed only when its pid is followed by '-', is not this process and names a
    // dead process: ".qmsave-4242-7-123456" goes once pid 4242 is gone, while ".qmsave--1-..."
    // parses as -1 and stays.
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr) return;
    const std::size_t prefixLength = sizeof kTemporaryPrefix - 1;
    while (const dirent* entry = ::readdir(directory)) {
        std::string_view name(entry->d_name);
        if (name.substr(0, prefixLength) != kTemporaryPrefix) continue;
        char* end = nullptr;
        long pid = std::strtol(entry->d_name + prefixLength, &end, 10);
        if (end == nullptr || *end != '-' || pid == ::getpid() || !processIsGone(pid)) continue;
        ::unlinkat(::dirfd(directory), entry->d_name, 0);
    }
    ::closedir(directory);
}

std::string temporaryName(const std::string& folder) {
    // The counter is shared by all threads and the generator is per thread; names can still
    // collide with other processes, so callers retry on EEXIST up to 100 times.
    static std::atomic<unsigned> counter{0};
    static thread_local std::mt19937 random{std::random_device{}()};
    return folder + "/" + kTemporaryPrefix + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(random() % 1000000u);
}

unsigned newFileMode() {
    // The umask can only be read by setting it, so it is set and restored at once; with a mask of
    // 022 the new file gets 0666 & ~022 = 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666u & ~static_cast<unsigned>(mask);
}

bool isReadOnly(const struct stat& info, const std::string& path) {
    // Read-only means no write bit at all, or the effective user cannot write the file.
    return (info.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0;
}

}  // namespace

std::optional<FileVersion> fileVersionOf(int fd) {
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) return std::nullopt;
    // Identity and content stamp of the open file; an invalid descriptor or failed fstat gives
    // nullopt, which never equals a set expectedVersion.
    return FileVersion{info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

std::optional<FileVersion> fileVersionOf(const std::string& path) {
    struct stat info {};
    // Unlike the descriptor form, stat follows the name, so a file renamed into place gives a
    // different inode.
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileVersion{info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

bool SaveSink::write(const void* bytes, std::size_t count) {
    // Once a write has failed, later writes are refused and nothing more is buffered.
    if (error_ != 0) return false;
    buffer_.append(static_cast<const char*>(bytes), count);
    return buffer_.size() < kSinkBufferBytes || flush();
}

// Writes the whole buffer, looping over partial writes and retrying on EINTR; a write of zero
// bytes is taken as ENOSPC, and the buffer is emptied even when the write fails.
bool SaveSink::flush() {
    std::string_view pending = buffer_;
    while (error_ == 0 && !pending.empty()) {
        if (int fault = injectedFault(SaveStep::Write, destination_)) {
            error_ = fault;
            break;
        }
        ssize_t written = offset_ < 0 ? ::write(fd_, pending.data(), pending.size())
                                       : ::pwrite(fd_, pending.data(), pending.size(), offset_);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            error_ = written < 0 ? errno : ENOSPC;
            break;
        }
        pending.remove_prefix(static_cast<std::size_t>(written));
        // pwrite leaves the file position alone, so an explicit offset has to advance by hand.
        if (offset_ >= 0) offset_ += written;
    }
    buffer_.clear();
    return error_ == 0;
}

// One save from the temporary file to the rename; the destructor removes whatever is left over.
class SaveWriter {
public:
    // options_ is only referenced, so the options must outlive the writer, as they do within
    // saveFile.
    SaveWriter(std::string target, const SaveOptions& options) : target_(std::move(target)), options_(options) {}
    // named_ is cleared after a successful rename, so only a leftover temporary is unlinked, never
    // the new destination.
    ~SaveWriter() {
        if (fd_ >= 0) ::close(fd_);
        if (!named_.empty()) ::unlink(named_.c_str());
        if (locked_) ::flock(options_.guardFd, LOCK_UN);
    }
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    SaveResult run(const SaveProducer& produce) {
        // Verify comes after the sync, so the lock is held only for the last steps, and link has
        // to come before close because it names the file through its open descriptor; an exception
        // from the producer leaves the cleanup to the destructor.
        for (SaveResult (SaveWriter::*step)() : {&SaveWriter::prepare, &SaveWriter::create}) {
            if (SaveResult result = (this->*step)(); !result.ok()) return result;
        }
        if (SaveResult result = write(produce); !result.ok()) return result;
        for (SaveResult (SaveWriter::*step)() :
             {&SaveWriter::sync, &SaveWriter::verify, &SaveWriter::link, &SaveWriter::close, &SaveWriter::rename}) {
            if (SaveResult result = (this->*step)(); !result.ok()) return result;
        }
        syncFolder();
        return {};
    }

private:
    int fault(SaveStep step) const { return injectedFault(step, target_); }

    // The destination is checked before anything is written, so that a refusal costs nothing.
    SaveResult prepare() {
        // The target is already resolved, so stat describes the real file; a replaced file passes
        // on its full mode, setuid bits included, and a new one gets 0666 less the umask.
        folder_ = folderOf(target_);
        struct stat folder {};
        if (::stat(folder_.c_str(), &folder) != 0) return failed(SaveStep::Prepare, SaveFailure::MissingFolder, errno);
        if (!S_ISDIR(folder.st_mode)) return failed(SaveStep::Prepare, SaveFailure::MissingFolder, ENOTDIR);
        struct stat existing {};
        if (::stat(target_.c_str(), &existing) == 0) {
            if (!S_ISREG(existing.st_mode)) return failed(SaveStep::Prepare, SaveFailure::NotAFile, EISDIR);
            if (isReadOnly(existing, target_)) return failed(SaveStep::Prepare, SaveFailure::ReadOnlyFile, EACCES);
            replacing_ = true;
            mode_ = existing.st_mode & 07777;
            owner_ = existing.st_uid;
            group_ = existing.st_gid;
        } else {
            mode_ = newFileMode();
        }
        removeStaleTemporaries(folder_);
        return {};
    }

    // An unnamed file where the file system offers one (it vanishes if the process dies), else a
    // named one that carries the process id.
    SaveResult create() {
        // The file is opened with 0600 and only widened by fchmod after fchown, since changing the
        // owner can clear the setuid and setgid bits; EPERM from fchown is tolerated, and the file
        // then belongs to the saving user.
        if (int error = fault(SaveStep::Create)) return failed(SaveStep::Create, error);
        fd_ = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        // These errors mean the folder's file system has no unnamed files, so a named temporary is
        // created instead.
        if (fd_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
            for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
                named_ = temporaryName(folder_);
                fd_ = ::open(named_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
                // After a failed exclusive open, named_ holds a name that belongs to another file,
                // so it is cleared and the destructor never unlinks it.
                if (fd_ < 0 && errno != EEXIST) break;
            }
            if (fd_ < 0) named_.clear();
        }
        if (fd_ < 0) return failed(SaveStep::Create, errno);
        if (replacing_ && ::fchown(fd_, owner_, group_) != 0 && errno != EPERM) {
            return failed(SaveStep::Create, errno);
        }
        if (::fchmod(fd_, static_cast<mode_t>(mode_)) != 0) return failed(SaveStep::Create, errno);
        return {};
    }

    // The sink's own failure is reported first, with its errno; a producer returning false over a
    // healthy sink gives Failed without an errno.
    SaveResult write(const SaveProducer& produce) {
        SaveSink sink(fd_, target_);
        bool produced = produce(sink);
        if (!sink.failed()) sink.flush();
        if (sink.failed()) return failed(SaveStep::Write, sink.error_);
        if (!produced) return failed(SaveStep::Write, SaveFailure::Failed);
        return {};
    }

    SaveResult sync() {
        int error = fault(SaveStep::Sync);
        if (error == 0 && ::fsync(fd_) != 0) error = errno;
        return error == 0 ? SaveResult{} : failed(SaveStep::Sync, error);
    }

    // Under an exclusive lock on the file that was read, the destination must still be that file
    // in the version that was read; the lock is held until the rename is done.
    SaveResult verify() {
        // Without an expected version nothing is checked; the lock is non-blocking, so a held lock
        // yields InUse at once, and the name must still lead to the expected version even when no
        // guard descriptor is given.
        if (!options_.expectedVersion) return {};
        if (int error = fault(SaveStep::Verify)) return failed(SaveStep::Verify, error);
        if (options_.guardFd >= 0) {
            if (::flock(options_.guardFd, LOCK_EX | LOCK_NB) != 0) {
                return failed(SaveStep::Verify, errno == EWOULDBLOCK ? SaveFailure::InUse : failureOfErrno(errno), errno);
            }
            locked_ = true;
            if (fileVersionOf(options_.guardFd) != options_.expectedVersion) {
                return failed(SaveStep::Verify, SaveFailure::ChangedOnDisk);
            }
        }
        if (fileVersionOf(target_) != options_.expectedVersion) return failed(SaveStep::Verify, SaveFailure::ChangedOnDisk);
        return {};
    }

    SaveResult link() {
        if (int error = fault(SaveStep::Link)) return failed(SaveStep::Link, error);
        // A named temporary needs nothing; an unnamed one gets a name by linking its /proc
        // descriptor entry with AT_SYMLINK_FOLLOW, which rename requires.
        if (!named_.empty()) return {};
        const std::string procPath = "/proc/self/fd/" + std::to_string(fd_);
        for (int attempt = 0; attempt < 100; ++attempt) {
            named_ = temporaryName(folder_);
            if (::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, named_.c_str(), AT_SYMLINK_FOLLOW) == 0) return {};
            int error = errno;
            named_.clear();
            if (error != EEXIST) return failed(SaveStep::Link, error);
        }
        return failed(SaveStep::Link, EEXIST);
    }

    SaveResult close() {
        // fd_ is reset before closing, so the destructor never closes the descriptor a second
        // time, not even after a failed close.
        int fd = std::exchange(fd_, -1);
        int error = fault(SaveStep::Close);
        if (::close(fd) != 0 && error == 0) error = errno;
        return error == 0 ? SaveResult{} : failed(SaveStep::Close, error);
    }

    SaveResult rename() {
        int error = fault(SaveStep::Rename);
        // An errno from beforeRename fails the rename step like a failed rename, and the temporary
        // is then unlinked by the destructor.
        if (error == 0 && options_.beforeRename) error = options_.beforeRename(named_, target_);
        if (error == 0 && ::rename(named_.c_str(), target_.c_str()) != 0) error = errno;
        if (error != 0) return failed(SaveStep::Rename, error);
        named_.clear();
        return {};
    }

    // Makes the rename itself durable; a folder that cannot be synced is no reason to fail the save.
    void syncFolder() const {
        int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }

    std::string target_;
    const SaveOptions& options_;
    std::string folder_;
    std::string named_;
    int fd_ = -1;
    bool replacing_ = false;
    bool locked_ = false;
    unsigned mode_ = 0644;
    uid_t owner_ = 0;
    gid_t group_ = 0;
};

// An empty destination fails before anything touches the disk.
SaveResult saveFile(const std::string& destination, const SaveProducer& produce, const SaveOptions& options) {
    if (destination.empty()) return failed(SaveStep::Prepare, SaveFailure::MissingFolder, ENOENT);
    SaveWriter writer(resolvedTarget(destination), options);
    return writer.run(produce);
}

// One append from the lock to the commit; a failure cuts the file back to where it ended.
class AppendWriter {
public:
    AppendWriter(std::string target, const SaveOptions& options) : target_(std::move(target)), options_(options) {}
    ~AppendWriter() {
        if (fd_ >= 0) ::close(fd_);
        if (locked_) ::flock(options_.guardFd, LOCK_UN);
    }
    AppendWriter(const AppendWriter&) = delete;
    AppendWriter& operator=(const AppendWriter&) = delete;

    // Only a failure inside append cuts the file back; failures in prepare or verify have not
    // written anything.
    SaveResult run(const AppendedUpdate& update) {
        if (SaveResult result = prepare(); !result.ok()) return result;
        if (SaveResult result = verify(); !result.ok()) return result;
        SaveResult result = append(update);
        if (!result.ok()) cutBack();
        return result;
    }

private:
    int fault(SaveStep step) const { return injectedFault(step, target_); }

    SaveResult prepare() {
        // An append is only allowed against a known version under a guard, so a missing version or
        // guard fails with EINVAL.
        if (!options_.expectedVersion || options_.guardFd < 0) return failed(SaveStep::Prepare, SaveFailure::Failed, EINVAL);
        struct stat existing {};
        if (::stat(target_.c_str(), &existing) != 0) return failed(SaveStep::Prepare, errno);
        if (!S_ISREG(existing.st_mode)) return failed(SaveStep::Prepare, SaveFailure::NotAFile, EISDIR);
        if (isReadOnly(existing, target_)) return failed(SaveStep::Prepare, SaveFailure::ReadOnlyFile, EACCES);
        fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd_ < 0) return failed(SaveStep::Prepare, errno);
        return {};
    }

    // The same check as a save by rename: the lock on the file that was read, and the file still
    // the version that was read, through both the name and the descriptor written to.
    SaveResult verify() {
        if (int error = fault(SaveStep::Verify)) return failed(SaveStep::Verify, error);
        if (::flock(options_.guardFd, LOCK_EX | LOCK_NB) != 0) {
            return failed(SaveStep::Verify, errno == EWOULDBLOCK ? SaveFailure::InUse : failureOfErrno(errno), errno);
        }
        locked_ = true;
        // The lock holder, the name and the descriptor written to must all show the version that
        // was read; length_ is that version's size, and appended bytes start there.
        if (fileVersionOf(options_.guardFd) != options_.expectedVersion ||
            fileVersionOf(target_) != options_.expectedVersion || fileVersionOf(fd_) != options_.expectedVersion) {
            return failed(SaveStep::Verify, SaveFailure::ChangedOnDisk);
        }
        length_ = options_.expectedVersion->size;
        return {};
    }

    SaveResult append(const AppendedUpdate& update) {
        // With an old length of 1000 and a 200-byte body, the provisional tail lands at 1200
        // first, so the file reaches its final size with a tail that still reads as the old file,
        // then the body fills 1000 to 1199 and the final tail at 1200 commits it.
        const off_t tailAt = length_ + static_cast<off_t>(update.body.size());
        if (SaveResult result = writeAt(tailAt, update.provisionalTail, SaveStep::Write); !result.ok()) return result;
        if (SaveResult result = writeAt(length_, update.body, SaveStep::Write); !result.ok()) return result;
        if (SaveResult result = sync(); !result.ok()) return result;
        if (options_.beforeRename) {
            // The hook gets the target as both paths, because no temporary exists.
            if (int error = options_.beforeRename(target_, target_)) return failed(SaveStep::Commit, error);
        }
        if (int error = fault(SaveStep::Commit)) return failed(SaveStep::Commit, error);
        if (SaveResult result = writeAt(tailAt, update.finalTail, SaveStep::Commit); !result.ok()) return result;
        return sync();
    }

    SaveResult writeAt(off_t offset, const std::string& bytes, SaveStep step) {
        // An offset sink uses pwrite, so each writeAt lands exactly where asked, whatever the
        // descriptor's position.
        SaveSink sink(fd_, target_, offset);
        sink.write(bytes.data(), bytes.size());
        if (!sink.failed()) sink.flush();
        return sink.failed() ? failed(step, sink.error_) : SaveResult{};
    }

    SaveResult sync() {
        int error = fault(SaveStep::Sync);
        if (error == 0 && ::fsync(fd_) != 0) error = errno;
        return error == 0 ? SaveResult{} : failed(SaveStep::Sync, error);
    }

    // Back to the old length and modification time: the file is byte for byte as it was, and the
    // version a later save checks is the one that was read.
    void cutBack() {
        // A length of -1 means verify never passed, so nothing was written; the access time is
        // left alone, and the modification time goes back to the read version so a later version
        // check matches it again.
        if (fd_ < 0 || length_ < 0) return;
        if (::ftruncate(fd_, length_) != 0) return;
        const struct timespec times[2] = {
            {0, UTIME_OMIT},
            {static_cast<time_t>(options_.expectedVersion->modifiedSeconds), options_.expectedVersion->modifiedNanoseconds}};
        ::futimens(fd_, times);
        ::fsync(fd_);
    }

    std::string target_;
    const SaveOptions& options_;
    int fd_ = -1;
    off_t length_ = -1;
    bool locked_ = false;
};

// The link is resolved before anything else, so both the checks and the writes go to the real
// file.
SaveResult appendToFile(const std::string& destination, const AppendedUpdate& update, const SaveOptions& options) {
    if (destination.empty()) return failed(SaveStep::Prepare, SaveFailure::MissingFolder, ENOENT);
    AppendWriter writer(resolvedTarget(destination), options);
    return writer.run(update);
}

bool copyFileInto(int sourceFd, SaveSink& sink) {
    // pread from offset 0 copies from the start without moving the source's file position; a read
    // error or a failed sink write gives false.
    char buffer[1 << 16];
    off_t offset = 0;
    while (true) {
        ssize_t got = ::pread(sourceFd, buffer, sizeof buffer, offset);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        if (!sink.write(buffer, static_cast<std::size_t>(got))) return false;
        offset += got;
    }
}

// None gives an empty string; only the catch-all Failed adds the system's own error text in
// parentheses.
std::string describeSaveFailure(const SaveResult& result, const std::string& path) {
    std::string reason;
    switch (result.failure) {
    case SaveFailure::None: return {};
    case SaveFailure::DiskFull: reason = "ディスクの空き容量が足りません"; break;
    case SaveFailure::AccessDenied: reason = "書き込む権限がありません"; break;
    case SaveFailure::ReadOnlyFile: reason = "ファイルが読み取り専用です"; break;
    case SaveFailure::MissingFolder: reason = "保存先のフォルダがありません"; break;
    case SaveFailure::NotAFile: reason = "保存先がファイルではありません"; break;
    case SaveFailure::InUse: reason = "ファイルは別の処理で使用中です"; break;
    case SaveFailure::ChangedOnDisk: reason = "ファイルが開いた後で別のプログラムによって変更されました"; break;
    case SaveFailure::Failed: reason = "ファイルを書き込めません"; break;
    }
    if (result.systemError != 0 && result.failure == SaveFailure::Failed) {
        reason += std::string(" (") + std::strerror(result.systemError) + ")";
    }
    return reason + ": " + path;
}

// The new hook replaces the old one under the same lock that injectedFault copies it under.
void setSaveFaultHook(std::function<int(SaveStep, const std::string&)> hook) {
    std::lock_guard lock(hookMutex);
    faultHook = std::move(hook);
}

}  // namespace win::sys
