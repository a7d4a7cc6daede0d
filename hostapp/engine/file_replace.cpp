/*
 * Writes a new file beside the destination and renames it over the destination, so a failed save
 * never leaves a half-written file. replaceFile takes one TemporaryFile through a fixed order:
 * create it in the destination's folder, set its mode, let the caller write, flush and fsync, run
 * the optional hook, rename, then sync the folder. The TemporaryFile destructor closes any open
 * stream and unlinks the file unless the rename succeeded. An exception at any step therefore
 * leaves nothing behind. Failures surface as WriteFailed EngineErrors.
 */
#include "engine/file_replace.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/engine_error.h"

namespace hostapp::engine {

namespace {

// The temporary file must share the destination's folder because rename cannot move a file across
// file systems. "a.pdf" gives ".", "/a.pdf" gives "/", and "/x/a.pdf" gives "/x".
std::string folderOf(const std::string& path) {
    std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

[[noreturn]] void failWrite(const std::string& destination, const std::string& what, int error) {
    std::string message = "ファイルを書き込めません: " + destination + " (" + what;
    if (error != 0) {
        message += ": ";
        message += std::strerror(error);
    }
    throw EngineError(EngineErrorCode::WriteFailed, message + ")");
}

// The temporary file: removed unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& destination)
        : destination_(destination), path_(folderOf(destination) + "/.qmsave-XXXXXX") {
        // mkstemp rewrites the trailing XXXXXX of path_ in place, which is why it is given the
        // string's writable buffer rather than a copy.
        int fd = ::mkstemp(path_.data());
        if (fd < 0) {
            failWrite(destination_, "一時ファイルを作れません", errno);
        }
        stream_ = ::fdopen(fd, "wb");
        if (stream_ == nullptr) {
            int error = errno;
            ::close(fd);
            ::unlink(path_.c_str());
            failWrite(destination_, "fdopen", error);
        }
    }
    ~TemporaryFile() {
        if (stream_ != nullptr) {
            std::fclose(stream_);
        }
        if (!renamed_) {
            ::unlink(path_.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& path() const { return path_; }
    std::FILE* stream() const { return stream_; }

    void setMode(unsigned mode) {
        if (::fchmod(::fileno(stream_), static_cast<mode_t>(mode)) != 0) {
            failWrite(destination_, "fchmod", errno);
        }
    }

    // Everything written reaches the disk before the file may replace anything.
    void flushAndClose() {
        std::FILE* stream = stream_;
        // stream_ is cleared before anything can fail, so the destructor never closes this stream
        // a second time, even when this method throws.
        stream_ = nullptr;
        bool flushed = std::fflush(stream) == 0 && ::fsync(::fileno(stream)) == 0;
        int error = errno;
        bool closed = std::fclose(stream) == 0;
        if (!flushed || !closed) {
            failWrite(destination_, "fsync", flushed ? errno : error);
        }
    }

    void renameOver() {
        if (::rename(path_.c_str(), destination_.c_str()) != 0) {
            failWrite(destination_, "rename", errno);
        }
        renamed_ = true;
    }

private:
    std::string destination_;
    std::string path_;
    std::FILE* stream_ = nullptr;
    bool renamed_ = false;
};

// Makes the rename itself durable; a folder that cannot be synced is no reason to fail the save.
void syncFolder(const std::string& destination) {
    int fd = ::open(folderOf(destination).c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

void replaceFile(const std::string& destination, unsigned mode, const std::function<void(std::FILE*)>& write,
                 const std::function<void(const std::string&, const std::string&)>& beforeRename) {
    TemporaryFile temporary(destination);
    // The bits come from the caller, typically newFileMode() for a new file. They are applied
    // before any content is written or the file replaces anything.
    temporary.setMode(mode);
    translateErrors(EngineErrorCode::WriteFailed, "ファイルを書き込めません: " + destination,
                    [&] { write(temporary.stream()); });
    temporary.flushAndClose();
    if (beforeRename) {
        translateErrors(EngineErrorCode::WriteFailed, "ファイルを書き込めません: " + destination,
                        [&] { beforeRename(temporary.path(), destination); });
    }
    temporary.renameOver();
    syncFolder(destination);
}

unsigned newFileMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    // The umask can only be read by setting it, so the old mask is put straight back. With a umask
    // of 022 this returns 0644.
    return 0666u & ~static_cast<unsigned>(mask);
}

}  // namespace hostapp::engine
