#include "engine/file_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFSystemError.hh>

namespace hostapp::engine {

FileSource::FileSource(const std::string& path) : name_(path), block_(kBlockSize) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        throw QPDFSystemError("open " + path, errno);
    }
}

FileSource::~FileSource() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

qpdf_offset_t FileSource::fileSize() const {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        throw QPDFSystemError("stat " + name_, errno);
    }
    return info.st_size;
}

size_t FileSource::readAt(char* buffer, size_t length, qpdf_offset_t offset) const {
    for (;;) {
        const ssize_t got = ::pread(fd_, buffer, length, offset);
        if (got >= 0) {
            return static_cast<size_t>(got);
        }
        if (errno != EINTR) {
            throw QPDFExc(qpdf_e_system, name_, "", offset, "read " + std::to_string(length) + " bytes");
        }
    }
}

void FileSource::fillBlock(qpdf_offset_t offset) {
    blockStart_ = offset;
    blockLength_ = 0;
    blockLength_ = readAt(block_.data(), block_.size(), offset);
}

size_t FileSource::read(char* buffer, size_t length) {
    last_offset = position_;
    size_t done = 0;
    while (done < length) {
        const qpdf_offset_t blockEnd = blockStart_ + static_cast<qpdf_offset_t>(blockLength_);
        if (position_ >= blockStart_ && position_ < blockEnd) {
            const size_t from = static_cast<size_t>(position_ - blockStart_);
            const size_t count = std::min(length - done, blockLength_ - from);
            std::memcpy(buffer + done, block_.data() + from, count);
            done += count;
            position_ += static_cast<qpdf_offset_t>(count);
            continue;
        }
        size_t got = 0;
        if (length - done >= kBlockSize) {
            got = readAt(buffer + done, length - done, position_);
            done += got;
            position_ += static_cast<qpdf_offset_t>(got);
        } else {
            fillBlock(position_);
            got = blockLength_;
        }
        if (got == 0) {
            break;  // the end of the file
        }
    }
    if (done == 0 && length > 0) {
        // As a stdio stream does at the end: the position is the end of the file.
        position_ = fileSize();
        last_offset = position_;
    }
    return done;
}

void FileSource::seek(qpdf_offset_t offset, int whence) {
    qpdf_offset_t target = offset;
    if (whence == SEEK_CUR) {
        target = position_ + offset;
    } else if (whence == SEEK_END) {
        target = fileSize() + offset;
    }
    if (target < 0) {
        throw QPDFSystemError("seek to " + name_ + ", offset " + std::to_string(offset), EINVAL);
    }
    position_ = target;
}

void FileSource::unreadCh(char) {
    if (position_ > 0) {
        --position_;
    }
}

bool FileSource::holds(qpdf_offset_t offset) const {
    return offset >= blockStart_ && offset < blockStart_ + static_cast<qpdf_offset_t>(blockLength_);
}

// Whether the block holds `offset` after reading it in where it did not; false at the end.
bool FileSource::load(qpdf_offset_t offset) {
    if (!holds(offset)) fillBlock(offset);
    return holds(offset);
}

qpdf_offset_t FileSource::findAndSkipNextEOL() {
    // The offset of the next end-of-line character; the position ends after the run of end-of-line
    // characters that starts there (or at the end of the file when there is none). The search
    // runs in the block: the library reads the cross-reference table line by line with this.
    auto isEndOfLine = [](char c) { return c == '\r' || c == '\n'; };
    for (;;) {
        if (!load(position_)) {
            position_ = fileSize();
            last_offset = position_;
            return position_;
        }
        const char* begin = block_.data() + (position_ - blockStart_);
        const char* end = block_.data() + blockLength_;
        const char* found = std::find_if(begin, end, isEndOfLine);
        position_ += found - begin;
        if (found != end) break;
    }
    const qpdf_offset_t result = position_;
    ++position_;
    while (load(position_) && isEndOfLine(block_[static_cast<size_t>(position_ - blockStart_)])) {
        ++position_;
    }
    last_offset = position_;  // where the library's own source last read: one past the line ends
    return result;
}

}  // namespace hostapp::engine
