#include "engine/file_source.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <qpdf/FileInputSource.hh>

#include "hostapp/engine/support/pdf_fixtures.h"

namespace hostapp::engine {
namespace {

using testing::TempDir;

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Bytes with every kind of line end, lines and runs of line ends longer than the read-ahead
// block, and lines that cross its edges.
std::string awkwardBytes() {
    std::string bytes = "%PDF-1.7\r\n%\xe2\xe3\r\rfirst\nsecond\r\n\n\rthird";
    bytes += std::string(FileSource::kBlockSize - bytes.size() - 1, 'x');
    bytes += "\r\nacross the edge\n";
    bytes += std::string(FileSource::kBlockSize * 2 + 7, 'y');
    bytes += std::string(FileSource::kBlockSize + 3, '\n');
    bytes += "last line without an end";
    return bytes;
}

// What a sequence of calls gives, so that two sources can be compared call by call.
std::vector<std::string> replay(InputSource& source, qpdf_offset_t size) {
    std::vector<std::string> seen;
    auto note = [&](const std::string& what) {
        seen.push_back(what + " tell=" + std::to_string(source.tell()) + " last=" +
                       std::to_string(source.getLastOffset()));
    };
    const std::vector<qpdf_offset_t> offsets = {0, 1, 9, 10, 11, 17, 26, 27,
                                                static_cast<qpdf_offset_t>(FileSource::kBlockSize) - 2,
                                                static_cast<qpdf_offset_t>(FileSource::kBlockSize),
                                                size / 2, size - 30, size - 1, size, size + 5};
    for (qpdf_offset_t offset : offsets) {
        source.seek(offset, SEEK_SET);
        note("eol " + std::to_string(source.findAndSkipNextEOL()));
        source.seek(offset, SEEK_SET);
        try {
            note("line " + source.readLine(100));
        } catch (const std::exception&) {
            note("line refused");  // past the end
        }
        for (size_t length : {size_t{1}, size_t{100}, FileSource::kBlockSize + 11}) {
            source.seek(offset, SEEK_SET);
            std::string buffer(length, '\0');
            const size_t got = source.read(buffer.data(), length);
            note("read " + std::to_string(got) + " " + buffer.substr(0, got));
        }
        source.seek(offset, SEEK_SET);
        char ch = 0;
        if (source.read(&ch, 1) == 1) {
            source.unreadCh(ch);
            note("unread");
        }
    }
    source.seek(-10, SEEK_END);
    note("from the end");
    source.seek(3, SEEK_CUR);
    note("forward");
    source.rewind();
    note("rewound");
    return seen;
}

// The library reads through this source exactly as through its own file source.
TEST(FileSource, AnswersEveryCallAsTheLibrarysOwnFileSource) {
    TempDir dir;
    const std::string path = dir.file("awkward.bin");
    const std::string bytes = awkwardBytes();
    writeFile(path, bytes);
    FileInputSource theirs(path.c_str());
    FileSource ours(path);
    const auto size = static_cast<qpdf_offset_t>(bytes.size());
    const std::vector<std::string> expected = replay(theirs, size);
    const std::vector<std::string> seen = replay(ours, size);
    ASSERT_EQ(expected.size(), seen.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i], seen[i]) << "call " << i;
    }
}

// A save in place appends to the file the document goes on reading: the appended bytes are read
// as they are reached, even where the read-ahead block ended at the old end.
TEST(FileSource, ReadsWhatIsAppendedLater) {
    TempDir dir;
    const std::string path = dir.file("growing.bin");
    writeFile(path, "old end");
    FileSource source(path);
    char buffer[32] = {};
    EXPECT_EQ(7u, source.read(buffer, sizeof buffer));
    std::ofstream(path, std::ios::binary | std::ios::app) << "\nappended";
    source.seek(0, SEEK_SET);
    EXPECT_EQ(16u, source.read(buffer, sizeof buffer));
    EXPECT_EQ("old end\nappended", std::string(buffer, 16));
    source.seek(0, SEEK_END);
    EXPECT_EQ(16, source.tell());
}

TEST(FileSource, RefusesWhatCannotBeReadOrReached) {
    TempDir dir;
    EXPECT_ANY_THROW(FileSource(dir.file("missing.pdf")));
    const std::string path = dir.file("small.bin");
    writeFile(path, "abc");
    FileSource source(path);
    EXPECT_ANY_THROW(source.seek(-1, SEEK_SET));
    EXPECT_ANY_THROW(source.seek(-4, SEEK_END));
    EXPECT_EQ(0, source.tell());
}

}  // namespace
}  // namespace hostapp::engine
