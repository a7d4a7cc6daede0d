/*
 * Checks how the registry emulation reads hive files it did not write itself: exported text with a
 * byte order mark, CRLF line ends, escapes and continued byte lists, damaged or random bytes, and
 * unreadable files. In every such case values must read as missing rather than fail, and the store
 * must stay writable. Each test writes HKEY_LOCAL_MACHINE.reg straight into a temporary folder
 * that an environment variable points the store at. It then reads through regOpenKeyEx and
 * regQueryValueEx the way the plug-in does. The last tests inject failures through the rename hook
 * and the save fault hook, and check that a failed write leaves the old hive byte for byte and
 * nothing beside it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "support/scoped_environment.h"
#include "support/temp_dir.h"
#include "win/sys/cp932.h"
#include "win/sys/registry.h"
#include "win/sys/safe_save.h"

using namespace win::sys;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

// The key every read below asks for, relative to HKEY_LOCAL_MACHINE; kAppSection is the same key
// written as a section header.
constexpr const char* kAppKey = "SOFTWARE\\Varnwell\\Quillmark\\1.0\\App";
// The header line and blank line that open a hive file; every damaged hive starts with it, and
// UnreadableHivesAreEmpty checks that it alone holds no values.
constexpr const char* kHeader = "Windows Registry Editor Version 5.00\n\n";
constexpr const char* kAppSection = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Varnwell\\Quillmark\\1.0\\App]\n";

// A fresh registry folder whose hive files the tests write themselves.
class RegistryFileTest : public ::testing::Test {
protected:
    // The hook is set through a free function and outlives the fixture, so it is cleared here to
    // keep a refusing hook from reaching the next test.
    void TearDown() override { setRegistryRenameHook({}); }

    // The store keeps one file per hive, named after the hive, in the folder the environment
    // variable names.
    fs::path hivePath() const { return folder_ / "HKEY_LOCAL_MACHINE.reg"; }

    // Truncates and writes raw bytes, so a test can plant any content, including NUL bytes and
    // invalid encodings.
    void writeHive(const std::string& bytes) const {
        std::ofstream(hivePath(), std::ios::binary | std::ios::trunc) << bytes;
    }
    // Reads in binary mode so a test can compare the hive byte for byte with an earlier copy.
    std::string readHive() const {
        std::ifstream file(hivePath(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Members are built in declaration order: the temporary directory first, then folder_ from its
    // path, then the environment override that points the store at it for the fixture's lifetime.
    testsupport::TempDir dir_;
    fs::path folder_ = dir_.path();
    testsupport::ScopedEnvironment registry_{"QUILLMARK_REGISTRY_DIR", dir_.path()};
};

// The value as the plug-in reads it (into 528 bytes), or none when it is missing or unusable.
std::optional<std::string> readValue(const char* key, const char* name, RegType wanted = kRegSz) {
    RegKey handle;
    // A key that cannot be opened, for example because the hive has no such section, reads as
    // none.
    if (regOpenKeyEx(kHkeyLocalMachine, key, RegAccess::Read, &handle) != kRegSuccess) return std::nullopt;
    char buffer[528];
    // size goes in as the buffer's capacity and comes back as the number of bytes the value holds.
    std::uint32_t size = sizeof buffer;
    RegType type = kRegNone;
    RegResult result = regQueryValueEx(handle, name, &type, buffer, &size);
    // The handle is closed before the result is judged, so no way out of the function leaves it
    // open.
    regCloseKey(handle);
    // A failed query, a type other than the one asked for, or a reported size over 528 bytes all
    // yield none, so a test compares every one of them against std::nullopt alike.
    if (result != kRegSuccess || type != wanted || size > sizeof buffer) return std::nullopt;
    return std::string(buffer, size);
}

// A stored text includes its terminating zero, so text("12") is the three bytes '1', '2', NUL.
std::string text(const char* value) { return std::string(value) + '\0'; }

TEST_F(RegistryFileTest, ReadsAnExportWrittenElsewhere) {
    // A byte order mark, CRLF line ends, comments, escapes, the default value, a list of bytes
    // continued over lines, hex digits in capitals, and sections of another hive.
    writeHive("\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n"
              "; exported by hand\r\n"
              "[HKEY_CURRENT_USER\\SOFTWARE\\Varnwell\\Quillmark\\1.0\\App]\r\n"
              "\"font\"=\"wrong hive\"\r\n\r\n"
              "[hkey_local_machine\\software\\varnwell\\quillmark\\1.0\\app]\r\n"
              "\"font\"=\"ＭＳ ゴシック\"\r\n"
              "\"path\"=\"C:\\\\Program Files\\\\\\\"x\\\"\"\r\n"
              "@=\"default\"\r\n"
              "\"colorB\"=dword:0000FFFF\r\n"
              "\"size\"=hex(1):31,\\\r\n"
              "  32,00\r\n"
              "\"blob\"=hex:01,02\r\n"
              "\"big\"=hex(b):01,00,00,00,00,00,00,00\r\n");
    // The lower-case section header still names the App key, and the "font" under
    // HKEY_CURRENT_USER is ignored; the text comes back converted from the UTF-8 file to code page
    // 932, with its zero.
    EXPECT_EQ(readValue(kAppKey, "font"), utf8ToCp932("ＭＳ ゴシック") + '\0');
    // In the file a doubled backslash stands for one backslash and a backslash before a quote for
    // the quote, so the value reads C:\Program Files\"x".
    EXPECT_EQ(readValue(kAppKey, "path"), text("C:\\Program Files\\\"x\""));
    // The empty name asks for the default value, written @ in the file.
    EXPECT_EQ(readValue(kAppKey, ""), text("default"));
    // dword:0000FFFF is 65535, handed out as four little-endian bytes FF FF 00 00; capital hex
    // digits are accepted.
    EXPECT_EQ(readValue(kAppKey, "colorB", kRegDword), std::string("\xFF\xFF\0\0", 4));
    // hex(1) gives a text as bytes; the trailing backslash continues the list on the next line, so
    // 31,32,00 reads as "12" with its zero.
    EXPECT_EQ(readValue(kAppKey, "size"), text("12"));
    // hex: with no kind is binary data, handed out as the listed bytes.
    EXPECT_EQ(readValue(kAppKey, "blob", kRegBinary), std::string("\1\2", 2));
    // hex(b) is the 64-bit number kind, handed out as its eight bytes.
    EXPECT_EQ(readValue(kAppKey, "big", kRegQword), std::string("\1\0\0\0\0\0\0\0", 8));
}

// One way the end of a hive can be damaged, and what the value "size" should then read as.
struct Damage {
    const char* what;
    std::string tail;             // written after a good section holding "font"="F"
    std::optional<std::string> size;  // what "size" then reads as
};

// The "font" line before the damage must read in every case, so damage spoils only its own line. A
// value on a cut, unterminated or malformed line reads as missing, and so does a final line
// without its line end. Lines of binary junk are skipped and later lines still read. A broken or
// deleting section header, or one with an empty path part, hides the values under it. A byte list
// cut off by a new section loses only itself, and names compare without case, so the later "SIZE"
// replaces "size".
const Damage kDamages[] = {
    {"intact", "\"size\"=\"12\"\n", text("12")},
    {"text cut off", "\"size\"=\"12", std::nullopt},
    {"last line without its line end", "\"size\"=\"12\"", std::nullopt},
    {"text without closing quote", "\"size\"=\"12\n", std::nullopt},
    {"garbage after the text", "\"size\"=\"12\"x\n", std::nullopt},
    {"name without closing quote", "\"size=\"12\"\n", std::nullopt},
    {"no equals sign", "\"size\" \"12\"\n", std::nullopt},
    {"number cut short", "\"size\"=dword:0000012\n", std::nullopt},
    {"number with letters", "\"size\"=dword:0000zz2c\n", std::nullopt},
    {"bad byte in a list", "\"size\"=hex(1):31,zz,00\n", std::nullopt},
    {"byte list cut off at the end", "\"size\"=hex(1):31,\\\n", std::nullopt},
    {"unknown kind of data", "\"size\"=str:12\n", std::nullopt},
    {"binary junk", "\x00\xFF\xFE\x1B[2J\x80\n\"size\"=\"12\"\n"s, text("12")},
    {"a broken section header hides what follows", "[HKEY_LOCAL_MACHINE\\X\n\"size\"=\"12\"\n", std::nullopt},
    {"a deleting section is not a key", "[-HKEY_LOCAL_MACHINE\\X]\n\"size\"=\"12\"\n", std::nullopt},
    {"a list cut off before the next section",
     "\"blob\"=hex:01,\\\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Varnwell\\Quillmark\\1.0\\App]\n\"size\"=\"12\"\n", text("12")},
    {"the later of two values wins", "\"size\"=\"1\"\n\"SIZE\"=\"2\"\n", text("2")},
    {"section path with an empty folder", "[HKEY_LOCAL_MACHINE\\\\SOFTWARE]\n\"size\"=\"12\"\n", std::nullopt},
};

TEST_F(RegistryFileTest, DamagedFilesReadAsMissingValues) {
    for (const auto& damage : kDamages) {
        // Each case rewrites the whole hive, so no case's values carry over into the next.
        writeHive(std::string(kHeader) + kAppSection + "\"font\"=\"F\"\n" + damage.tail);
        // damage.what labels the failing case in the test output.
        EXPECT_EQ(readValue(kAppKey, "font"), text("F")) << damage.what;
        EXPECT_EQ(readValue(kAppKey, "size"), damage.size) << damage.what;
    }
}

TEST_F(RegistryFileTest, UnreadableHivesAreEmpty) {
    // Empty files, a header alone, NUL bytes and UTF-16 text with its byte order mark all hold no
    // readable App key.
    for (const std::string& bytes : {std::string(), std::string(kHeader), std::string("\0\0\0", 3),
                                     std::string("\xFF\xFE" "W\0i\0n\0", 8)}) {
        writeHive(bytes);
        EXPECT_EQ(readValue(kAppKey, "font"), std::nullopt);
    }
    // A folder where the hive file belongs: nothing to read, and writing fails cleanly.
    fs::remove(hivePath());
    // With a folder at the hive's path the hive reads as missing, and creating a key must fail
    // rather than replace the folder.
    fs::create_directory(hivePath());
    RegKey key;
    EXPECT_EQ(regOpenKeyEx(kHkeyLocalMachine, kAppKey, RegAccess::Read, &key), kRegFileNotFound);
    EXPECT_NE(regCreateKeyEx(kHkeyLocalMachine, kAppKey, &key), kRegSuccess);
}

TEST_F(RegistryFileTest, RandomAndMutatedFilesNeverBreakTheStore) {
    // A fixed seed makes all 300 rounds produce the same bytes on every run, so a failing round
    // can be reproduced.
    std::mt19937 random(20240611);
    // A valid hive holding a text, a number and a continued byte list, which the rounds cut short
    // and corrupt.
    const std::string good = std::string(kHeader) + kAppSection +
                              "\"font\"=\"F\"\n\"colorR\"=dword:000000ff\n\"blob\"=hex:01,02,03,\\\n  04\n";
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        // Every third round is up to 2047 random bytes. The others take a prefix of good of random
        // length: intact when round % 3 is 1, and with one to four random bytes overwritten when
        // it is 2.
        if (round % 3 == 0) {
            bytes.resize(random() % 2048);
            for (char& c : bytes) c = static_cast<char>(random());
        } else {
            bytes = good.substr(0, random() % (good.size() + 1));
            // The loop stops on an empty prefix, since bytes.size() would then be zero in the
            // modulo.
            for (int flips = round % 3 == 1 ? 0 : 1 + random() % 4; flips > 0 && !bytes.empty(); --flips)
                bytes[random() % bytes.size()] = static_cast<char>(random());
        }
        writeHive(bytes);
        // The results are ignored; these reads only have to return without crashing on whatever
        // the file holds.
        readValue(kAppKey, "font");
        readValue(kAppKey, "colorR", kRegDword);
        readValue(kAppKey, "blob", kRegBinary);
        // The store stays usable: a write over any of them reads back.
        RegKey key;
        // ASSERT stops at the first broken round, and the round number in the message finds it
        // again under the fixed seed.
        ASSERT_EQ(regCreateKeyEx(kHkeyLocalMachine, kAppKey, &key), kRegSuccess) << round;
        // Size 2 covers "9" and its terminating zero.
        ASSERT_EQ(regSetValueEx(key, "size", kRegSz, "9", 2), kRegSuccess) << round;
        regCloseKey(key);
        EXPECT_EQ(readValue(kAppKey, "size"), text("9")) << round;
    }
}

// Counts the entries in a folder; a count of one shows that the hive is there and no temporary was
// left beside it.
std::size_t filesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST_F(RegistryFileTest, AFailedRenameLeavesTheOldFileAsItWas) {
    RegKey key;
    ASSERT_EQ(regCreateKeyEx(kHkeyLocalMachine, kAppKey, &key), kRegSuccess);
    // Size 3 stores "12" with its terminating zero.
    ASSERT_EQ(regSetValueEx(key, "size", kRegSz, "12", 3), kRegSuccess);
    // The hive as it must still be after every failed write below.
    const std::string before = readHive();

    // The hook sees a complete new file beside the old one, then refuses to put it in place.
    std::string offered;
    // The hook receives the temporary's path and the hive's path; returning an errno value makes
    // the store treat the rename as failed.
    setRegistryRenameHook([&](const std::string& from, const std::string& to) {
        // The temporary sits in the hive's own folder, so a rename within one file system would
        // replace the hive in one step.
        EXPECT_EQ(fs::path(from).parent_path(), fs::path(to).parent_path());
        std::ifstream file(from, std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        offered = bytes.str();
        return EIO;
    });
    // An I/O error from the rename reports kRegCantWrite, although the offered file already held
    // the new value.
    EXPECT_EQ(regSetValueEx(key, "size", kRegSz, "34", 3), kRegCantWrite);
    EXPECT_NE(offered.find("\"size\"=\"34\"\n"), std::string::npos) << offered;
    EXPECT_EQ(readHive(), before);
    EXPECT_EQ(filesIn(folder_), 1u);  // the temporary is gone

    // A permission error maps to kRegAccessDenied; even creating a new key goes through a rename
    // of the whole hive, so it is refused and the hive is unchanged.
    setRegistryRenameHook([](const std::string&, const std::string&) { return EACCES; });
    RegKey other;
    EXPECT_EQ(regCreateKeyEx(kHkeyLocalMachine, "SOFTWARE\\Other", &other), kRegAccessDenied);
    EXPECT_EQ(readHive(), before);
    EXPECT_EQ(filesIn(folder_), 1u);

    // With the hook cleared, the old value still reads, the same write now succeeds, and only the
    // hive remains in the folder.
    setRegistryRenameHook({});
    EXPECT_EQ(readValue(kAppKey, "size"), text("12"));
    EXPECT_EQ(regSetValueEx(key, "size", kRegSz, "34", 3), kRegSuccess);
    EXPECT_EQ(readValue(kAppKey, "size"), text("34"));
    EXPECT_EQ(filesIn(folder_), 1u);
    regCloseKey(key);
}

TEST_F(RegistryFileTest, AFullDiskLeavesTheStoreAsItWas) {
    RegKey key;
    ASSERT_EQ(regCreateKeyEx(kHkeyLocalMachine, kAppKey, &key), kRegSuccess);
    ASSERT_EQ(regSetValueEx(key, "size", kRegSz, "12", 3), kRegSuccess);
    const std::string before = readHive();
    // Each save step in turn fails with ENOSPC; every attempt must report kRegCantWrite and leave
    // the hive and the folder as they were.
    for (SaveStep step : {SaveStep::Create, SaveStep::Write, SaveStep::Sync, SaveStep::Link}) {
        // The hook returns 0 for every step that should go ahead.
        setSaveFaultHook([step](SaveStep at, const std::string&) { return at == step ? ENOSPC : 0; });
        EXPECT_EQ(regSetValueEx(key, "size", kRegSz, "34", 3), kRegCantWrite);
        EXPECT_EQ(readHive(), before);
        EXPECT_EQ(filesIn(folder_), 1u);
    }
    // Cleared here, since TearDown resets only the rename hook.
    setSaveFaultHook({});
    EXPECT_EQ(regSetValueEx(key, "size", kRegSz, "34", 3), kRegSuccess);
    regCloseKey(key);
}

}  // namespace
