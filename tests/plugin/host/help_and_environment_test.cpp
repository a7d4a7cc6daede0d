// Help file and sandbox check: the help path under the common application data folder, the
// help message for every failure, and the registry cases of the host's AppContainer setting.
#include "host/help_and_environment.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/scoped_environment.h"
#include "support/temp_dir.h"
#include "win/sys/cp932.h"
#include "win/sys/help_viewer.h"
#include "win/sys/known_folders.h"
#include "win/sys/registry.h"
#include "win/ui/backend.h"
#include "win/ui/scripted/scripted_backend.h"

namespace quillmark {
namespace {

namespace fs = std::filesystem;
using testsupport::ScopedEnvironment;
using testsupport::TempDir;

// ---- Help file

class HelpFileTest : public ::testing::Test {
protected:
    // Help requests are recorded instead of opening a viewer; the previous viewer comes back in
    // TearDown.
    void SetUp() override {
        previousViewer_ = win::sys::setHelpViewer([this](const std::string& path) {
            shown_.push_back(path);
            return true;
        });
    }
    void TearDown() override { win::sys::setHelpViewer(previousViewer_); }
    // The message boxes shown, as "icon owner: text" in UTF-8.
    std::vector<std::string> messages() const {
        std::vector<std::string> lines;
        for (const auto& entry : ui_.transcript().entriesOf(win::ui::TranscriptEntry::Kind::MessageBox)) {
            lines.push_back(entry.icon + " " + entry.owner + ": " + entry.text);
        }
        return lines;
    }

    // folder_ reads dir_, which is declared before it. The environment variable then points the
    // common application data folder at this fresh, empty folder for the fixture's lifetime.
    TempDir dir_;
    std::string folder_ = dir_.path();
    ScopedEnvironment appData_{"QUILLMARK_COMMON_APPDATA", folder_};
    win::ui::ScriptedBackend ui_;
    win::ui::BackendInstallation installed_{ui_};
    std::vector<std::string> shown_;
    win::sys::HelpViewer previousViewer_;
};

TEST_F(HelpFileTest, PathJoinsTheFolderStringWithThePlatformSeparator) {
    // The help path is the folder string followed by the fixed Varnwell/Quillmark/Quillmark.chm
    // tail.
    EXPECT_EQ(helpFilePath(), folder_ + "/Varnwell/Quillmark/Quillmark.chm");
}

TEST_F(HelpFileTest, OpensTheHelpFileWhenItIsInstalled) {
    // Only the file's existence matters to openHelpFile; its contents are never read here.
    fs::create_directories(folder_ + "/Varnwell/Quillmark");
    std::ofstream(folder_ + "/Varnwell/Quillmark/Quillmark.chm") << "<html></html>";
    openHelpFile();
    EXPECT_EQ(shown_, std::vector<std::string>{folder_ + "/Varnwell/Quillmark/Quillmark.chm"});
    EXPECT_TRUE(messages().empty());
}

TEST_F(HelpFileTest, MissingFileShowsTheHelpMessage) {
    openHelpFile();
    EXPECT_TRUE(shown_.empty());
    // The line reads icon, owner and text: an error icon, no owner window, and the help message
    // converted from code page 932. The box's title is checked next.
    EXPECT_EQ(messages(), std::vector<std::string>{"error none: " + win::sys::cp932ToUtf8(kHelpOpenFailedMessage)});
    EXPECT_EQ(ui_.transcript().entries().back().title, "Quillmark");
}

TEST_F(HelpFileTest, AFolderTooLongForAPathShowsTheHelpMessage) {
    // This inner variable overrides the fixture's for this test. A 301-character folder makes
    // helpFilePath return an empty string, and openHelpFile then shows the help message exactly
    // once.
    ScopedEnvironment longFolder("QUILLMARK_COMMON_APPDATA", "/" + std::string(300, 'a'));
    EXPECT_EQ(helpFilePath(), "");
    openHelpFile();
    EXPECT_EQ(messages().size(), 1u);
}

TEST(DocumentsFolderTest, IsTheShellsDocumentsFolder) {
    // documentsFolder must give the same folder the shell reports.
    EXPECT_EQ(documentsFolder(), win::sys::documentsFolder());
}

// ---- Sandbox check

TEST(HostSettingsKeyTest, ReleaseMarkerOfTheProgramFolder) {
    // The settings key's release comes from the program folder. DC maps to the DC key. "2020" wins
    // when both appear, as in the second line. A folder with neither gives an empty string.
    EXPECT_EQ(hostSettingsKeyFor("C:\\Program Files\\Adobe\\Acrobat DC\\Acrobat"),
              "SOFTWARE\\Adobe\\Adobe Acrobat\\DC\\Privileged");
    EXPECT_EQ(hostSettingsKeyFor("C:\\Program Files\\Adobe\\Acrobat 2020 DC"),
              "SOFTWARE\\Adobe\\Adobe Acrobat\\2020\\Privileged");
    EXPECT_EQ(hostSettingsKeyFor("C:\\Program Files\\Acrobat"), "");
    // 0x83 0x44 is one character whose trail byte reads as 'D': no "DC" starts inside it.
    EXPECT_EQ(hostSettingsKeyFor("C:\\\x83\x44" "C\\Acrobat"), "");
    // The DC that follows the two-byte character is still found, because the scan steps past whole
    // characters.
    EXPECT_EQ(hostSettingsKeyFor("C:\\\x83\x44" "DC"), "SOFTWARE\\Adobe\\Adobe Acrobat\\DC\\Privileged");
}

// The value's type defaults to DWORD. bytes is stored as given, so cases can write wrong types or
// lengths.
struct RegistryValue {
    std::string name;
    win::sys::RegType type = win::sys::kRegDword;
    std::string bytes;  // raw value bytes
};

// Gives the value's four bytes in the machine's byte order, as a DWORD value stores them. text
// appends the terminating zero that a string value carries.
std::string dword(std::uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); }
std::string text(const std::string& value) { return value + '\0'; }

struct SandboxCase {
    const char* what;
    std::optional<std::string> hostPath;  // the install key's "Path" (none: no install key)
    std::string release;                  // whose settings key holds the values ("" none)
    std::vector<RegistryValue> values;
    bool allowed;
};

// A host path whose program folder names the DC release.
const std::string kDcPath = "C:\\Program Files\\Adobe\\Acrobat DC\\Acrobat";
const RegistryValue kProtectedOn{"bProtectedMode", win::sys::kRegDword, dword(1)};
const RegistryValue kAppContainerOn{"bEnableProtectedModeAppContainer", win::sys::kRegDword, dword(1)};

class SandboxTest : public ::testing::TestWithParam<SandboxCase> {
protected:
    // Creates or opens the key, writes one value and closes the key. A failed create returns from
    // this helper at the ASSERT and fails the test.
    static void setValue(win::sys::RegKey root, const std::string& key, const RegistryValue& value) {
        win::sys::RegKey opened;
        ASSERT_EQ(win::sys::regCreateKeyEx(root, key, &opened), win::sys::kRegSuccess);
        win::sys::regSetValueEx(opened, value.name, value.type, value.bytes.data(),
                                static_cast<std::uint32_t>(value.bytes.size()));
        win::sys::regCloseKey(opened);
    }

    TempDir dir_;
    std::string folder_ = dir_.path();
    // Points the registry layer at this test's fresh temporary folder, so each case starts from
    // only the values it writes.
    ScopedEnvironment registry_{"QUILLMARK_REGISTRY_DIR", folder_};
};

TEST_P(SandboxTest, AllowsUnlessProtectedModeAndAppContainerAreBothOn) {
    const SandboxCase& c = GetParam();
    // The install key gets a Path string only when the case has one. Every value goes under the
    // current user's Privileged key for the case's release.
    if (c.hostPath) setValue(win::sys::kHkeyLocalMachine, kHostInstallKey, {"Path", win::sys::kRegSz, text(*c.hostPath)});
    for (const RegistryValue& value : c.values) {
        setValue(win::sys::kHkeyCurrentUser, "SOFTWARE\\Adobe\\Adobe Acrobat\\" + c.release + "\\Privileged", value);
    }
    // Only two cases are denied: both switches are DWORD 1, under the release that the host path
    // names.
    EXPECT_EQ(sandboxAllowsPlugin(), c.allowed) << c.what;
}

// Each allowed case breaks one condition. These include values under a release other than the
// path's, a missing install key or settings key, a switch that is 0, missing, text or eight bytes
// long, and a host path longer than the buffer.
INSTANTIATE_TEST_SUITE_P(
    RegistryCases, SandboxTest,
    ::testing::Values(
        SandboxCase{"DC host with both switches on", kDcPath, "DC", {kProtectedOn, kAppContainerOn}, false},
        SandboxCase{"2020 host with both switches on", "C:\\Program Files\\Adobe\\Acrobat 2020\\Acrobat", "2020",
                    {kProtectedOn, kAppContainerOn}, false},
        SandboxCase{"\"2020\" wins over \"DC\"", "C:\\Acrobat 2020 DC", "2020", {kProtectedOn, kAppContainerOn}, false},
        SandboxCase{"\"2020\" wins: DC values are not read", "C:\\Acrobat 2020 DC", "DC",
                    {kProtectedOn, kAppContainerOn}, true},
        SandboxCase{"no install key", std::nullopt, "DC", {kProtectedOn, kAppContainerOn}, true},
        SandboxCase{"path names no release", "C:\\Program Files\\Acrobat", "DC", {kProtectedOn, kAppContainerOn},
                    true},
        SandboxCase{"AppContainer off", kDcPath, "DC",
                    {kProtectedOn, {"bEnableProtectedModeAppContainer", win::sys::kRegDword, dword(0)}}, true},
        SandboxCase{"AppContainer missing", kDcPath, "DC", {kProtectedOn}, true},
        SandboxCase{"protected mode off", kDcPath, "DC",
                    {{"bProtectedMode", win::sys::kRegDword, dword(0)}, kAppContainerOn}, true},
        SandboxCase{"protected mode as text \"1\"", kDcPath, "DC",
                    {{"bProtectedMode", win::sys::kRegSz, text("1")}, kAppContainerOn}, true},
        SandboxCase{"protected mode of eight bytes", kDcPath, "DC",
                    {{"bProtectedMode", win::sys::kRegQword, dword(1) + dword(0)}, kAppContainerOn}, true},
        SandboxCase{"no settings key", kDcPath, "", {}, true},
        SandboxCase{"host path longer than the buffer", "C:\\" + std::string(300, 'x') + "\\DC", "DC",
                    {kProtectedOn, kAppContainerOn}, true}));

TEST_F(SandboxTest, AHostPathOfAnotherTypeIsReadAsTextWithinItsBytes) {
    // The Path value is two binary bytes with no terminating zero. It still reads as DC, so the DC
    // switches are consulted and the plug-in is refused.
    setValue(win::sys::kHkeyLocalMachine, kHostInstallKey, {"Path", win::sys::kRegBinary, "DC"});
    setValue(win::sys::kHkeyCurrentUser, "SOFTWARE\\Adobe\\Adobe Acrobat\\DC\\Privileged", kProtectedOn);
    setValue(win::sys::kHkeyCurrentUser, "SOFTWARE\\Adobe\\Adobe Acrobat\\DC\\Privileged", kAppContainerOn);
    EXPECT_FALSE(sandboxAllowsPlugin());
}

}  // namespace
}  // namespace quillmark
