#pragma once

#include <memory>
#include <string>
#include <vector>

#include <qpdf/InputSource.hh>

namespace hostapp::engine {

// A PDF file as the library reads it: positioned reads (pread) through one read-ahead block.
// The library reads an object by seeking to it and taking a few hundred bytes at a time; through
// a stdio stream every seek dropped the buffer and cost system calls, which made reading a file of
// many small objects slow. Reads as large as the block go straight to the caller's buffer, so
// image data is not copied twice. Nothing of the file is held beyond the block, and data appended
// to the file later (an incremental save) is read as it is reached.
class FileSource : public InputSource {
public:
    // Opens `path` for reading; raises QPDFSystemError when it cannot be opened.
    explicit FileSource(const std::string& path);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    qpdf_offset_t findAndSkipNextEOL() override;
    std::string const& getName() const override { return name_; }
    qpdf_offset_t tell() override { return position_; }
    void seek(qpdf_offset_t offset, int whence) override;
    void rewind() override { position_ = 0; }
    size_t read(char* buffer, size_t length) override;
    void unreadCh(char ch) override;

    static constexpr size_t kBlockSize = 64 * 1024;

private:
    qpdf_offset_t fileSize() const;
    // Reads at most `length` bytes at `offset`, retrying interrupted reads; 0 at the end.
    size_t readAt(char* buffer, size_t length, qpdf_offset_t offset) const;
    void fillBlock(qpdf_offset_t offset);
    bool holds(qpdf_offset_t offset) const;
    bool load(qpdf_offset_t offset);

    std::string name_;
    int fd_ = -1;
    qpdf_offset_t position_ = 0;
    std::vector<char> block_;
    qpdf_offset_t blockStart_ = 0;
    size_t blockLength_ = 0;
};

}  // namespace hostapp::engine
