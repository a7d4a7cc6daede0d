/*
 * Checks the code-page-932 file functions against a temporary folder whose own name would split
 * wrongly under a byte-wise backslash scan. The fixture builds files with std::filesystem under
 * their UTF-8 names through native() and hands the functions under test the code-page-932 form of
 * the same path through path(). The tests cover queries on single paths, directory listing,
 * whole-file reads and writes, and the streaming FileHandle.
 */
#include "win/sys/file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "win/sys/cp932.h"

using namespace win::sys;
namespace fs = std::filesystem;

namespace {

// A temporary folder named in code page 932 with characters whose trail byte is a backslash.
class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(base_ / "表ソ");
        folder_ = utf8ToCp932((base_ / "表ソ").string());
    }

    // The code page 932 path of `name` (UTF-8) inside the folder.
    std::string path(const char* name) const { return folder_ + "/" + utf8ToCp932(name); }
    fs::path native(const char* name) const { return base_ / "表ソ" / name; }

    testsupport::TempDir dir_;
    // Set from dir_, so dir_ must stay declared above it: members are initialised in declaration
    // order.
    fs::path base_ = dir_.path();
    std::string folder_;
};

TEST_F(FileSystemTest, AnswersForFilesFoldersAndMissingPaths) {
    // The link resolves to the 2500-byte file, so the queries follow symbolic links and report its
    // size.
    std::ofstream(native("報告.pdf"), std::ios::binary) << std::string(2500, 'x');
    fs::create_directory(native("能"));
    fs::create_symlink(native("報告.pdf"), native("link.pdf"));

    struct Case {
        const char* name;
        bool exists, directory;
        std::optional<std::uint64_t> size;
    };
    const Case cases[] = {
        {"報告.pdf", true, false, 2500},
        {"link.pdf", true, false, 2500},
        {"能", true, true, std::nullopt},
        {"missing.pdf", false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fileExists(path(c.name)), c.exists) << c.name;
        EXPECT_EQ(isDirectory(path(c.name)), c.directory) << c.name;
        EXPECT_EQ(fileSize(path(c.name)), c.size) << c.name;
    }
    EXPECT_TRUE(isDirectory(folder_));
    EXPECT_FALSE(fileExists(""));
    // Bytes that are no code page 932 text name nothing rather than failing loudly.
    EXPECT_FALSE(fileExists(folder_ + "/\x80\xFF"));
}

TEST_F(FileSystemTest, ListsEntriesInTheFileSystemsOrder) {
    for (const char* name : {"b.pdf", "ア.pdf", "a.PDF"}) std::ofstream(native(name)) << name;
    fs::create_directory(native("サブ"));
    fs::create_directory_symlink(native("サブ"), native("to-sub"));
    std::ofstream(native("日本語\xF0\x9F\x98\x80.pdf")) << "";  // a character code page 932 lacks

    std::vector<DirectoryEntry> expected;
    // The expectation follows std::filesystem's own iteration order, so the listing must keep that
    // order rather than sort it; a name is expected only when no character is lost in code page
    // 932.
    for (const auto& entry : fs::directory_iterator(base_ / "表ソ")) {
        const std::string name = entry.path().filename().string();
        if (firstCharacterLostInCp932(name).empty()) expected.push_back({utf8ToCp932(name), entry.is_directory()});
    }

    auto listed = listDirectory(folder_);
    ASSERT_TRUE(listed.has_value());
    ASSERT_EQ(listed->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ((*listed)[i].name, expected[i].name) << i;
        EXPECT_EQ((*listed)[i].isDirectory, expected[i].isDirectory) << expected[i].name;
    }
    // Of the six entries made, the name with the character code page 932 lacks is dropped, leaving
    // five; the two folders are サブ and to-sub, a link to a folder, which counts because
    // is_directory follows links.
    EXPECT_EQ(std::count_if(listed->begin(), listed->end(), [](auto& e) { return e.isDirectory; }), 2);
    // A name the code page cannot carry is left out: as "日本語?.pdf" it would name another file.
    EXPECT_EQ(listed->size(), 5u);
    EXPECT_EQ(std::find_if(listed->begin(), listed->end(),
                           [](auto& e) { return e.name == utf8ToCp932("日本語?.pdf"); }),
              listed->end());

    // A missing path and a plain file list as nothing, while an empty folder lists as an empty
    // vector.
    EXPECT_EQ(listDirectory(path("missing")), std::nullopt);
    EXPECT_EQ(listDirectory(path("b.pdf")), std::nullopt);
    EXPECT_EQ(listDirectory(path("サブ"))->size(), 0u);
}

TEST_F(FileSystemTest, ReadsAndWritesWholeFiles) {
    // The length constructor keeps all 17 bytes, past the embedded zero byte that would end a C
    // string.
    const std::string bytes("PageNumbering\0\x81\x60\xFF", 17);
    ASSERT_TRUE(writeFileBytes(path("設定.dat"), bytes));
    EXPECT_EQ(readFileBytes(path("設定.dat")), bytes);
    // The limit caps the bytes read: 13 gives the text before the zero byte, and 0 gives an empty
    // string rather than nothing.
    EXPECT_EQ(readFileBytes(path("設定.dat"), 13), "PageNumbering");
    EXPECT_EQ(readFileBytes(path("設定.dat"), 0), "");

    // Writing again truncates.
    ASSERT_TRUE(writeFileBytes(path("設定.dat"), "ab"));
    EXPECT_EQ(readFileBytes(path("設定.dat")), "ab");
    ASSERT_TRUE(writeFileBytes(path("設定.dat"), ""));
    EXPECT_EQ(fileSize(path("設定.dat")), 0u);

    EXPECT_EQ(readFileBytes(path("missing.dat")), std::nullopt);
    EXPECT_EQ(readFileBytes(folder_), std::nullopt);
    // Writing does not create a missing parent folder.
    EXPECT_FALSE(writeFileBytes(path("missing/x.dat"), "x"));
    EXPECT_FALSE(writeFileBytes(folder_, "x"));

    // A file larger than one read buffer comes back whole.
    std::string large(200000, '\0');
    // Byte i holds i × 7 modulo 256, so a chunk put back in the wrong place changes the content.
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7);
    ASSERT_TRUE(writeFileBytes(path("large.bin"), large));
    EXPECT_EQ(readFileBytes(path("large.bin")), large);
    EXPECT_EQ(readFileBytes(path("large.bin"), 70000), large.substr(0, 70000));
}

TEST_F(FileSystemTest, HandleReadsARecordFieldByField) {
    // A 1,252-byte record written in pieces and read back in fields of other sizes.
    std::string record(1252, '\0');
    // With period 251, which divides none of the field widths below, a skipped or repeated piece
    // shows in the comparison.
    for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<char>(i % 251);
    {
        FileHandle out;
        ASSERT_TRUE(out.createForWriting(path("record.dat")));
        EXPECT_EQ(out.write(record.data(), 1000), 1000u);
        EXPECT_EQ(out.write(record.data() + 1000, 252), 252u);
        EXPECT_TRUE(out.close());
        EXPECT_FALSE(out.isOpen());
        EXPECT_EQ(out.write("x", 1), 0u);
    }
    EXPECT_EQ(fileSize(path("record.dat")), 1252u);

    FileHandle in;
    ASSERT_TRUE(in.openForReading(path("record.dat")));
    std::string read;
    char field[600];
    std::vector<std::size_t> got;
    // The widths add to 1304, but 13 + 4 + 260 + 527 + 400 = 1204 leaves only 48 of the 1252 bytes
    // for the last read; the 600-byte buffer covers the widest field of 527.
    for (std::size_t width : {13u, 4u, 260u, 527u, 400u, 100u}) {
        got.push_back(in.read(field, width));
        read.append(field, got.back());
    }
    // The last field runs past the end of the file and comes back short.
    EXPECT_EQ(got, (std::vector<std::size_t>{13, 4, 260, 527, 400, 48}));
    EXPECT_TRUE(read == record);
    EXPECT_EQ(in.read(field, 10), 0u);

    // The move leaves the source closed, so reading from it yields 0 bytes.
    FileHandle moved = std::move(in);
    EXPECT_FALSE(in.isOpen());
    EXPECT_TRUE(moved.isOpen());
    EXPECT_EQ(in.read(field, 10), 0u);

    FileHandle none;
    EXPECT_FALSE(none.openForReading(path("missing.dat")));
    EXPECT_FALSE(none.openForReading(folder_));
    EXPECT_FALSE(none.createForWriting(path("missing/x.dat")));
    EXPECT_EQ(none.read(field, 10), 0u);
    // Closing a handle that never opened counts as success.
    EXPECT_TRUE(none.close());
}

}  // namespace
