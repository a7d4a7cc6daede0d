/*
 * Exercises the registry emulation's public calls end to end on an empty store: creating and
 * opening keys, writing texts and numbers, and querying them back with the two calls the plug-in
 * makes. Each test gets its own store folder inside a temporary directory through an environment
 * variable. That folder does not exist until the first write, which lets the tests check that
 * reading creates nothing. The expected hive text pins the export format exactly, and the query
 * helper checks that no read writes past the caller's buffer. A last test drops root rights in a
 * child process to check that a read-only store refuses writes but still serves reads.
 */
#include "win/sys/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/scoped_environment.h"
#include "support/temp_dir.h"
#include "win/sys/cp932.h"

using namespace win::sys;
namespace fs = std::filesystem;
using testsupport::ScopedEnvironment;

namespace {

// The key path most tests work under, relative to HKEY_LOCAL_MACHINE.
constexpr const char* kAppKey = "SOFTWARE\\Varnwell\\Quillmark\\1.0\\App";

// A fresh, empty registry folder for each test.
class RegistryTest : public ::testing::Test {
protected:
    // Reads the file of the named hive in binary mode; the default is the hive that kAppKey lives
    // in.
    std::string hiveText(const char* hive = "HKEY_LOCAL_MACHINE") const {
        std::ifstream file(folder_ / (std::string(hive) + ".reg"), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Creates or opens kAppKey for writing; a failure is recorded by EXPECT_EQ, but the test goes
    // on with whatever handle came back.
    RegKey createAppKey() {
        RegKey key;
        EXPECT_EQ(regCreateKeyEx(kHkeyLocalMachine, kAppKey, &key), kRegSuccess);
        return key;
    }

    testsupport::TempDir base_;
    // A path inside the temporary directory that nothing creates, so the store has to make the
    // folder on its first write.
    fs::path folder_ = base_.file("registry");
    ScopedEnvironment registry_{"QUILLMARK_REGISTRY_DIR", folder_.string()};
};

// Stores a code page 932 text with its terminating zero, so the size passed is the length plus
// one.
RegResult setText(RegKey key, const char* name, const std::string& cp932) {
    return regSetValueEx(key, name, kRegSz, cp932.c_str(), static_cast<std::uint32_t>(cp932.size() + 1));
}

// Stores the number's four bytes in the machine's byte order.
RegResult setDword(RegKey key, const char* name, std::uint32_t number) {
    return regSetValueEx(key, name, kRegDword, &number, sizeof number);
}

// Reads a value as the plug-in does: its size first, then its data into a buffer of `capacity`.
struct Query {
    // The result of the second call, or of the first if that one failed.
    RegResult result;
    RegType type = kRegNone;
    // The size the last call reported: the bytes handed out, or the bytes needed when the buffer
    // was too small.
    std::uint32_t size = 0;
    // Filled only when the second call succeeds.
    std::string data;
};
// The first call passes no buffer and learns only the type and size. The second reads into
// capacity bytes, with size reset to the capacity rather than the size just learned, so a capacity
// that is too small shows as kRegMoreData.
Query query(RegKey key, const char* name, std::uint32_t capacity = 528) {
    Query q{};
    q.result = regQueryValueEx(key, name, &q.type, nullptr, &q.size);
    if (q.result != kRegSuccess) return q;
    // 16 guard bytes of '#' after the capacity reveal any write past the end.
    std::vector<char> buffer(capacity + 16, '#');
    q.size = capacity;
    q.result = regQueryValueEx(key, name, &q.type, buffer.data(), &q.size);
    // Nothing past the caller's buffer is ever touched.
    for (std::size_t i = capacity; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], '#') << name;
    if (q.result == kRegSuccess) q.data.assign(buffer.data(), q.size);
    return q;
}

TEST_F(RegistryTest, StoresTextsAndNumbersInTheExportFormat) {
    RegKey key = createAppKey();
    // The name is converted to code page 932 for the call; the hive file holds it as UTF-8, as the
    // expected text shows.
    EXPECT_EQ(setText(key, "font", utf8ToCp932("ＭＳ 明朝")), kRegSuccess);
    EXPECT_EQ(setText(key, "path", "C:\\a \"b\""), kRegSuccess);
    EXPECT_EQ(setDword(key, "colorR", 300), kRegSuccess);
    EXPECT_EQ(setText(key, "to", ""), kRegSuccess);
    EXPECT_EQ(regCloseKey(key), kRegSuccess);

    // Every parent key gets its own empty section, each section ends with a blank line,
    // backslashes and quotes in texts are escaped, and numbers are written as eight lower-case hex
    // digits, so 300 becomes 0000012c.
    EXPECT_EQ(hiveText(),
              "Windows Registry Editor Version 5.00\n\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE]\n\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Varnwell]\n\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Varnwell\\Quillmark]\n\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Varnwell\\Quillmark\\1.0]\n\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Varnwell\\Quillmark\\1.0\\App]\n"
              "\"font\"=\"ＭＳ 明朝\"\n"
              "\"path\"=\"C:\\\\a \\\"b\\\"\"\n"
              "\"colorR\"=dword:0000012c\n"
              "\"to\"=\"\"\n\n");

    ASSERT_EQ(regOpenKeyEx(kHkeyLocalMachine, kAppKey, RegAccess::Read, &key), kRegSuccess);
    Query font = query(key, "font");
    EXPECT_EQ(font.result, kRegSuccess);
    EXPECT_EQ(font.type, kRegSz);
    EXPECT_EQ(font.data, utf8ToCp932("ＭＳ 明朝") + '\0');
    EXPECT_EQ(query(key, "path").data, std::string("C:\\a \"b\"") + '\0');
    EXPECT_EQ(query(key, "to").data, std::string(1, '\0'));
    // A number read into exactly four bytes: 300 is 0x12c, so its little-endian bytes are 2c 01 00
    // 00.
    Query color = query(key, "colorR", 4);
    EXPECT_EQ(color.type, kRegDword);
    EXPECT_EQ(color.data, std::string("\x2c\x01\0\0", 4));
    EXPECT_EQ(regCloseKey(key), kRegSuccess);
}

TEST_F(RegistryTest, KeyAndValueNamesIgnoreCase) {
    RegKey key = createAppKey();
    setText(key, "posH", "LEFT");
    regCloseKey(key);

    // A different spelling of every part of the path finds the same key.
    ASSERT_EQ(regCreateKeyEx(kHkeyLocalMachine, "software\\VARNWELL\\quillmark\\1.0\\app", &key), kRegSuccess);
    EXPECT_EQ(query(key, "POSH").data, std::string("LEFT") + '\0');
    // Writing "posh" replaces the value stored as "posH" rather than adding a second one.
    setText(key, "posh", "RIGHT");
    regCloseKey(key);

    // One value, under the name it was first given; no second key.
    std::string text = hiveText();
    // The hive keeps the first spelling: "posH" now holds RIGHT, no line spells it "posh", and no
    // section ends in a lower-case "app]".
    EXPECT_NE(text.find("\"posH\"=\"RIGHT\"\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("posh"), std::string::npos) << text;
    EXPECT_EQ(text.find("app]"), std::string::npos) << text;
}

TEST_F(RegistryTest, OpenForReadingNeedsAnExistingKeyAndValuesNeedToExist) {
    RegKey key;
    // Opening a key that was never created fails with kRegFileNotFound.
    EXPECT_EQ(regOpenKeyEx(kHkeyLocalMachine, kAppKey, RegAccess::Read, &key), kRegFileNotFound);
    EXPECT_FALSE(fs::exists(folder_));  // reading creates nothing

    key = createAppKey();
    // A missing value in an existing key also reads as kRegFileNotFound, already on the size-only
    // first call.
    Query missing = query(key, "font");
    EXPECT_EQ(missing.result, kRegFileNotFound);
    regCloseKey(key);

    // A key opened for reading cannot be written; a closed key is no key.
    ASSERT_EQ(regOpenKeyEx(kHkeyLocalMachine, kAppKey, RegAccess::Read, &key), kRegSuccess);
    EXPECT_EQ(setText(key, "font", "x"), kRegAccessDenied);
    RegKey child;
    EXPECT_EQ(regCreateKeyEx(key, "Sub", &child), kRegAccessDenied);
    EXPECT_EQ(regCloseKey(key), kRegSuccess);
    // A second close of the same handle is refused, and so is any later use of it, just like a
    // number that was never handed out.
    EXPECT_EQ(regCloseKey(key), kRegInvalidHandle);
    EXPECT_EQ(setText(key, "font", "x"), kRegInvalidHandle);
    EXPECT_EQ(query(key, "font").result, kRegInvalidHandle);
    EXPECT_EQ(regCloseKey(RegKey{12345}), kRegInvalidHandle);
}

TEST_F(RegistryTest, SubkeysOpenRelativeToAnOpenKey) {
    RegKey vendor;
    ASSERT_EQ(regCreateKeyEx(kHkeyCurrentUser, "SOFTWARE\\Vendor", &vendor), kRegSuccess);
    RegKey app;
    // The path is resolved under the open vendor key, so the new key is SOFTWARE\Vendor\App\1.0 in
    // the current user hive.
    ASSERT_EQ(regCreateKeyEx(vendor, "App\\1.0", &app), kRegSuccess);
    setDword(app, "bProtectedMode", 1);
    RegKey same;
    // Opened from the hive root with a differently cased path, it is the same key.
    ASSERT_EQ(regOpenKeyEx(kHkeyCurrentUser, "Software\\Vendor\\App\\1.0", RegAccess::Read, &same), kRegSuccess);
    EXPECT_EQ(query(same, "bProtectedMode", 4).data, std::string("\1\0\0\0", 4));
    for (RegKey k : {vendor, app, same}) regCloseKey(k);

    // The hives are separate stores.
    RegKey other;
    EXPECT_EQ(regOpenKeyEx(kHkeyLocalMachine, "SOFTWARE\\Vendor", RegAccess::Read, &other), kRegFileNotFound);
    // Only the hive that was written has a file; the other one is never created.
    EXPECT_TRUE(fs::exists(folder_ / "HKEY_CURRENT_USER.reg"));
    EXPECT_FALSE(fs::exists(folder_ / "HKEY_LOCAL_MACHINE.reg"));
}

TEST_F(RegistryTest, RefusesMalformedArguments) {
    RegKey key;
    // Leading, trailing and doubled backslashes and a line break in a path are all refused as
    // kRegInvalidParameter.
    for (const char* path : {"\\SOFTWARE", "SOFTWARE\\", "SOFTWARE\\\\X", "SOFT\nWARE"})
        EXPECT_EQ(regCreateKeyEx(kHkeyLocalMachine, path, &key), kRegInvalidParameter) << path;
    // A path of 256 characters is too long.
    EXPECT_EQ(regCreateKeyEx(kHkeyLocalMachine, std::string(256, 'k'), &key), kRegInvalidParameter);
    // The call needs somewhere to put the handle.
    EXPECT_EQ(regCreateKeyEx(kHkeyLocalMachine, kAppKey, nullptr), kRegInvalidParameter);
    EXPECT_EQ(regCreateKeyEx(RegKey{0}, kAppKey, &key), kRegInvalidHandle);

    key = createAppKey();
    // A value name may not hold a line break, and a non-zero size needs data.
    EXPECT_EQ(regSetValueEx(key, "a\nb", kRegSz, "x", 2), kRegInvalidParameter);
    EXPECT_EQ(regSetValueEx(key, "a", kRegSz, nullptr, 2), kRegInvalidParameter);
    // No data with size zero is allowed and stores an empty binary value.
    EXPECT_EQ(regSetValueEx(key, "a", kRegBinary, nullptr, 0), kRegSuccess);
    char buffer[4];
    // Without a size to take the capacity from, a query with a buffer is refused.
    EXPECT_EQ(regQueryValueEx(key, "a", nullptr, buffer, nullptr), kRegInvalidParameter);
    regCloseKey(key);
}

// Values of any type and size survive the trip through the file byte for byte, and reads
// into a caller's buffer are bounded by it.
struct StoredValue {
    const char* what;
    RegType type;
    std::string bytes;
    std::uint32_t capacity;   // the caller's buffer
    RegResult expected;
    std::string handedOut;    // on success
    std::uint32_t size;       // reported
};

// A text stored without its zero is handed out with one added, so "abc" needs four bytes and fails
// with three. Numbers and binary values are handed out as stored, so two bytes under kRegDword
// stay two bytes. The reported size is the bytes handed out on success and the bytes needed on
// kRegMoreData, for example 529 for 528 'x's plus the zero in a 528-byte buffer.
const StoredValue kStoredValues[] = {
    {"text that fits", kRegSz, std::string("abc\0", 4), 4, kRegSuccess, std::string("abc\0", 4), 4},
    {"text one byte too long", kRegSz, std::string("abc\0", 4), 3, kRegMoreData, "", 4},
    {"text without zero, room for it", kRegSz, "abc", 4, kRegSuccess, std::string("abc\0", 4), 4},
    {"text without zero, no room for it", kRegSz, "abc", 3, kRegMoreData, "", 4},
    {"empty text without zero", kRegSz, "", 528, kRegSuccess, std::string(1, '\0'), 1},
    {"longest text that fits", kRegSz, std::string(527, 'x') + '\0', 528, kRegSuccess,
     std::string(527, 'x') + '\0', 528},
    {"text longer than 528 bytes", kRegSz, std::string(528, 'x') + '\0', 528, kRegMoreData, "", 529},
    {"text with a zero inside", kRegSz, std::string("a\0b\0", 4), 528, kRegSuccess, std::string("a\0b\0", 4), 4},
    {"text with a line break", kRegSz, std::string("a\r\nb\0", 5), 528, kRegSuccess, std::string("a\r\nb\0", 5), 5},
    {"text that is not code page 932", kRegSz, std::string("\x80\xFF\x81\0", 4), 528, kRegSuccess,
     std::string("\x80\xFF\x81\0", 4), 4},
    {"two-byte number", kRegDword, std::string("\x01\x02", 2), 4, kRegSuccess, std::string("\x01\x02", 2), 2},
    {"eight bytes read as a number", kRegBinary, std::string(8, '\x07'), 4, kRegMoreData, "", 8},
    {"long binary", kRegBinary, std::string(300, '\xAB'), 528, kRegSuccess, std::string(300, '\xAB'), 300},
    {"64-bit number", kRegQword, std::string("\1\2\3\4\5\6\7\x08", 8), 8, kRegSuccess,
     std::string("\1\2\3\4\5\6\7\x08", 8), 8},
};

TEST_F(RegistryTest, ValuesSurviveTheFileAndReadsStayInsideTheBuffer) {
    RegKey key = createAppKey();
    // Each case is stored under its description, so names with spaces and digits must survive the
    // file too.
    for (const auto& c : kStoredValues)
        ASSERT_EQ(regSetValueEx(key, c.what, c.type, c.bytes.data(), static_cast<std::uint32_t>(c.bytes.size())),
                  kRegSuccess) << c.what;
    regCloseKey(key);

    // Reopened for reading only, after the handle used for writing was closed.
    ASSERT_EQ(regOpenKeyEx(kHkeyLocalMachine, kAppKey, RegAccess::Read, &key), kRegSuccess);
    for (const auto& c : kStoredValues) {
        Query q = query(key, c.what, c.capacity);
        EXPECT_EQ(q.result, c.expected) << c.what;
        // The type is reported even when the data does not fit.
        EXPECT_EQ(q.type, c.type) << c.what;
        EXPECT_EQ(q.size, c.size) << c.what;
        if (c.expected == kRegSuccess) {
            EXPECT_EQ(q.data, c.handedOut) << c.what;
        }
    }
    regCloseKey(key);
}

TEST_F(RegistryTest, MoreDataLeavesTheBufferUntouched) {
    RegKey key = createAppKey();
    setText(key, "format", "- %page% -");
    char buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), '#');
    // "- %page% -" is 10 characters, 11 with its zero, so a 5-byte buffer is too small.
    std::uint32_t size = 5;
    // On kRegMoreData the size is set to the bytes needed, and none of the buffer's eight bytes is
    // written.
    EXPECT_EQ(regQueryValueEx(key, "format", nullptr, buffer, &size), kRegMoreData);
    EXPECT_EQ(size, 11u);
    EXPECT_EQ(std::string(buffer, 8), "########");
    regCloseKey(key);
}

// Runs `body` with the rights of an ordinary user: as root, in a child process that gives up
// its rights (root may write anywhere).
RegResult asOrdinaryUser(const std::function<RegResult()>& body) {
    // Without root the current process already lacks the rights, so body runs in place.
    if (geteuid() != 0) return body();
    // Runs in a fork so that giving up root does not affect the rest of the test run.
    pid_t child = fork();
    if (child == 0) {
        // The group is changed first, since after setuid the process could no longer change it;
        // 255 signals that the rights could not be given up.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(255);
        // The result travels back as the exit status, which keeps only its low eight bits.
        _exit(static_cast<int>(body()) & 0xFF);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child that did not exit normally reports -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(RegistryTest, ReadOnlyLocationDeniesFullAccessButAllowsReading) {
    RegKey key = createAppKey();
    setText(key, "size", "12");
    regCloseKey(key);
    // The parent folder stays searchable by others so the child can reach the store, while the
    // store folder and the hive file lose every write bit.
    fs::permissions(base_.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(folder_ / "HKEY_LOCAL_MACHINE.reg", fs::perms::owner_read | fs::perms::group_read |
                                                            fs::perms::others_read);

    // Creating a key needs write access, even when the key exists, and is refused.
    EXPECT_EQ(asOrdinaryUser([] {
                  RegKey k;
                  return regCreateKeyEx(kHkeyLocalMachine, kAppKey, &k);
              }),
              kRegAccessDenied);
    // Opening with full access is refused the same way.
    EXPECT_EQ(asOrdinaryUser([] {
                  RegKey k;
                  return regOpenKeyEx(kHkeyLocalMachine, kAppKey, RegAccess::AllAccess, &k);
              }),
              kRegAccessDenied);
    // Opening for reading and querying still work; a wrong value returns kRegInvalidParameter so
    // that it differs from success.
    EXPECT_EQ(asOrdinaryUser([] {
                  RegKey k;
                  // A non-zero result ends the body early and is returned as it is.
                  if (RegResult r = regOpenKeyEx(kHkeyLocalMachine, kAppKey, RegAccess::Read, &k)) return r;
                  char text[528];
                  std::uint32_t size = sizeof text;
                  if (RegResult r = regQueryValueEx(k, "size", nullptr, text, &size)) return r;
                  return std::string(text, size) == std::string("12\0", 3) ? kRegSuccess : kRegInvalidParameter;
              }),
              kRegSuccess);
    // A store folder that cannot be made is just as read-only.
    const ScopedEnvironment unmakeable("QUILLMARK_REGISTRY_DIR", (folder_ / "sub").string());
    // The current user hive has no file yet, so creating a key in it would need the folder that
    // cannot be made.
    EXPECT_EQ(asOrdinaryUser([] {
                  RegKey k;
                  return regCreateKeyEx(kHkeyCurrentUser, "SOFTWARE", &k);
              }),
              kRegAccessDenied);
}

}  // namespace
