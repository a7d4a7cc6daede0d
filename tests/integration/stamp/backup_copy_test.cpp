// Backup copies written by the real host beside the document: the first free name, the limit of
// 100 names, paths that are too long, host errors, and the backup's content.
#include "stamp/backup_copy.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/host_error_report.h"
#include "integration/support/open_document.h"
#include "integration/support/recording_run_view.h"
#include "stamp/numbering_run.h"
#include "win/sys/cp932.h"
#include "win/sys/file_system.h"
#include "win/ui/message_box.h"
#include "support/plugin_layers.h"

namespace quillmark {
namespace {

namespace fs = std::filesystem;
using testing::OpenDocument;
using testing::pagesWith;
using testing::RecordingRunView;

// The refusal shown when all backup names are taken, compared byte for byte, line breaks included.
const char kTooMany[] =
    "バックアップファイルが多すぎます。\r\nフォルダ内のバックアップファイルを整理後、実行してください。\r\n"
    "処理を中断します。";
// The full backup path and a closing bracket follow this prefix in the success message.
const char kWrittenPrefix[] = "以下のファイル名でバックアップを作成しました。\t\n[";

// The n-th backup name of a file, as the file system shows it (UTF-8).
std::string backupNameUtf8(const std::string& fileName, int attempt) {
    // backupFileName works on code page 932 names, so the UTF-8 name is converted in and the
    // result converted back.
    return win::sys::cp932ToUtf8(stamp::backupFileName(win::sys::utf8ToCp932(fileName), attempt));
}

// Names in the folder, compared before and after a backup to find what was added.
std::set<std::string> folderEntries(const std::string& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

void touch(const std::string& utf8Path) {
    // An ASSERT in a void helper stops only the helper, but it still marks the test as failed.
    ASSERT_TRUE(win::sys::writeFileBytes(win::sys::utf8ToCp932(utf8Path), "not a backup"));
}

// Attempt 0 has no number, and attempt n is numbered n + 1, so attempt 1 gives (2) and attempt 99
// gives (100).
TEST(BackupFileName, PrefixesTheNameWithTheBackupWordAndItsNumber) {
    const std::string name = "report.pdf";
    EXPECT_EQ(stamp::backupFileName(name, 0), "ﾊﾞｯｸｱｯﾌﾟ ～ report.pdf");
    EXPECT_EQ(stamp::backupFileName(name, 0).substr(0, 12), "\xCA\xDE\xAF\xB8\xB1\xAF\xCC\xDF \x81\x60 ")
        << "12 bytes: half-width katakana, a space, the wave dash 0x8160, a space";
    EXPECT_EQ(stamp::backupFileName(name, 1), "ﾊﾞｯｸｱｯﾌﾟ (2) ～ report.pdf");
    EXPECT_EQ(stamp::backupFileName(name, 99), "ﾊﾞｯｸｱｯﾌﾟ (100) ～ report.pdf");
}

// Each case makes some backup names exist beforehand and expects the lowest free attempt to be
// written and announced with its full path.
TEST(BackupPDF, TakesTheFirstFreeNameAndTellsItsFullPath) {
    struct Case {
        const char* name;
        std::vector<int> present;  // attempts whose names exist already
        int expected;
        bool presentAsFolder = false;
    };
    const Case cases[] = {
        {"no earlier backup", {}, 0},
        {"the unnumbered one exists", {0}, 1},
        {"a deleted unnumbered name is taken again first", {1, 2}, 0},
        {"numbers continue after the last taken one", {0, 1, 2}, 3},
        {"a folder of that name counts as taken", {0}, 1, true},
    };
    const std::string fileName = win::sys::cp932ToUtf8("表紙.pdf");  // literals here are code page 932
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenDocument open(3, {}, fileName);
        for (int attempt : c.present) {
            const std::string taken = open.dir.file(backupNameUtf8(fileName, attempt));
            if (c.presentAsFolder) {
                fs::create_directory(taken);
            } else {
                touch(taken);
            }
        }
        // The new backup is found by removing every name that existed before.
        const std::set<std::string> before = folderEntries(open.dir.path());
        RecordingRunView view(open.document, open.settings());
        const std::string source = win::sys::utf8ToCp932(open.path);

        // multiFile false with a count of 0 is a single-file run, which announces the backup.
        EXPECT_TRUE(stamp::backupPDF(view, open.document, source, false, 0));

        const std::string expected = open.dir.file(backupNameUtf8(fileName, c.expected));
        std::set<std::string> after = folderEntries(open.dir.path());
        for (const std::string& name : before) after.erase(name);
        EXPECT_EQ(after, std::set<std::string>{backupNameUtf8(fileName, c.expected)}) << "exactly one new file";
        ASSERT_EQ(view.messages.size(), 1u);
        // The path in the message is the code page 932 form of the full path.
        EXPECT_EQ(view.messages[0].text, kWrittenPrefix + win::sys::utf8ToCp932(expected) + "]");
        EXPECT_EQ(view.messages[0].style, win::ui::kMbOk | win::ui::kMbIconInformation);
        EXPECT_TRUE(view.messages[0].ownedByDialog);
        // Three pages match the three-page document, so the backup is a real copy and not an empty
        // file.
        EXPECT_EQ(testing::pageTexts(expected).size(), 3u) << "a real PDF of the document";
    }
}

TEST(BackupPDF, AllHundredNamesTakenWritesNothingAndStopsTheRun) {
    OpenDocument open;
    // Attempts 0 to 99 cover every allowed name, from the unnumbered one to (100).
    for (int attempt = 0; attempt < 100; ++attempt) touch(open.dir.file(backupNameUtf8("ten.pdf", attempt)));
    const std::set<std::string> before = folderEntries(open.dir.path());
    settings::NumberingSettings settings = open.settings();
    settings.backup = true;
    RecordingRunView view(open.document, settings);
    stamp::runNumbering(view);

    ASSERT_EQ(view.messages.size(), 2u) << "the confirmation and the refusal, nothing more";
    EXPECT_EQ(view.messages[1].text, kTooMany);
    EXPECT_EQ(view.messages[1].style, win::ui::kMbOk | win::ui::kMbIconInformation);
    EXPECT_EQ(folderEntries(open.dir.path()), before);
    // The settings reach the registry once, before the backup is tried. The buttons are never
    // turned off, and no page is stamped.
    EXPECT_EQ(std::count(view.events.begin(), view.events.end(), "registry"), 1) << "stored before the backup";
    EXPECT_EQ(std::count(view.events.begin(), view.events.end(), "buttons off"), 0);
    EXPECT_EQ(open.stampedPages(), pagesWith({}));
}

// A backup taken during a second run must show the first run's unsaved stamps and not the second
// run's.
TEST(BackupPDF, HoldsTheDocumentAsItWasBeforeThisRunUnsavedChangesIncluded) {
    OpenDocument open;
    // A first run stamps the header of every page and leaves the document unsaved.
    settings::NumberingSettings first = open.settings();
    first.format = "first%page%";
    RecordingRunView firstView(open.document, first);
    stamp::runNumbering(firstView);

    // The second run, in the footer, backs the document up before it stamps.
    settings::NumberingSettings second = open.settings();
    second.format = "second%page%";
    second.posV = settings::PosV::Footer;
    second.backup = true;
    RecordingRunView view(open.document, second);
    stamp::runNumbering(view);
    const std::string backup = open.dir.file(backupNameUtf8("ten.pdf", 0));
    ASSERT_EQ(view.messages.size(), 3u);
    EXPECT_EQ(view.messages[1].text, kWrittenPrefix + win::sys::utf8ToCp932(backup) + "]");
    // progressShown is false because the backup is announced before the stamping starts.
    EXPECT_FALSE(view.messages[1].progressShown) << "written before any page is stamped";

    const std::vector<std::string> backedUp = testing::pageTexts(backup);
    ASSERT_EQ(backedUp.size(), 10u);
    for (int page = 1; page <= 10; ++page) {
        EXPECT_EQ(backedUp[page - 1], "first" + std::to_string(page));
    }
    // An external PDF checker must accept the backup, so its exit code is expected to be 0.
    EXPECT_EQ(testing::runTool("qpdf --check " + testing::shellQuote(backup)).exitCode, 0);

    // The document stays bound to its own file: saving it writes there, not to the backup.
    open.rig.save(open.document);
    const std::vector<std::string> saved = testing::pageTexts(open.path);
    ASSERT_EQ(saved.size(), 10u);
    // The saved document holds both stamps: the first run's header and the second run's footer.
    EXPECT_NE(saved[0].find("first1"), std::string::npos);
    EXPECT_NE(saved[0].find("second1"), std::string::npos);
    // Saving the document after the backup left the backup's pages as they were.
    EXPECT_EQ(testing::pageTexts(backup), backedUp);
}

TEST(BackupPDF, NoSuccessMessageWhenSeveralFilesAreNumbered) {
    // Only multiFile with a count of 2 silences the message. The backup is written in every case.
    const struct {
        bool multiFile;
        int fileCount;
        bool announced;
    } cases[] = {{true, 2, false}, {true, 0, true}, {false, 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.multiFile) + " " + std::to_string(c.fileCount));
        OpenDocument open;
        RecordingRunView view(open.document, open.settings());
        EXPECT_TRUE(stamp::backupPDF(view, open.document, win::sys::utf8ToCp932(open.path), c.multiFile, c.fileCount));
        EXPECT_TRUE(fs::exists(open.dir.file(backupNameUtf8("ten.pdf", 0))));
        EXPECT_EQ(view.messages.size(), c.announced ? 1u : 0u);
    }
}

TEST(BackupPDF, AHostErrorIsReportedNamingTheBackupAndStopsTheRun) {
    hostapp::tables::HostConfig config;
    // The save call is made to fail with a file-write error, so the backup cannot be written.
    config.injectedErrors.push_back({"saveWithParams", 1, std::nullopt, hostsdk::errors::kFileWrite});
    OpenDocument open(10, config);
    const std::string before = open.rig.heldObjects();
    settings::NumberingSettings settings = open.settings();
    settings.backup = true;
    RecordingRunView view(open.document, settings);
    stamp::runNumbering(view);

    ASSERT_EQ(view.messages.size(), 2u);
    // The report names the backup function and the host's text for the injected error.
    EXPECT_EQ(view.messages[1].text,
              host::hostErrorReportText("CPageNumberingDialog::backupPDF", host::hostErrorText(hostsdk::errors::kFileWrite)));
    EXPECT_EQ(view.messages[1].style, win::ui::kMbOk | win::ui::kMbIconError);
    EXPECT_FALSE(view.messages[1].ownedByDialog);
    // The count of objects held by the host matches the count taken before the run, so nothing
    // taken for the backup is left held.
    EXPECT_EQ(open.rig.heldObjects(), before) << "the backup's path name is released";
    EXPECT_FALSE(fs::exists(open.dir.file(backupNameUtf8("ten.pdf", 0))));
    EXPECT_EQ(open.stampedPages(), pagesWith({}));
}

TEST(BackupPDF, RefusesPathsLongerThanItsBuffersRatherThanCuttingThem) {
    OpenDocument open;
    // The paths take their length from a subfolder, so that no single name passes the file
    // system's limit of 255 bytes: the backup's prefix has 12 bytes in code page 932 but 29 in UTF-8.
    const std::size_t room = 160;
    // Lengths are counted in code page 932 bytes, the form backupPDF receives.
    const std::string base = win::sys::utf8ToCp932(open.dir.path()) + "/";
    // The subfolder name needs at least one byte, which holds while base plus room is under 258.
    ASSERT_LT(base.size() + room, 259u - 1) << "temporary folder too deep for this test";
    // Makes folder exactly 259 - 160 = 99 bytes long, whatever the depth of the temporary folder.
    const std::string subfolder(259 - room - base.size() - 1, 'd');
    fs::create_directory(open.dir.file(subfolder));
    const std::string folder = base + subfolder + "/";
    const struct {
        const char* name;
        std::string source;
    } cases[] = {
        {"the source path itself", folder + std::string(room - 3, 'a') + ".pdf"},
        {"the backup's path", folder + std::string(room - 4 - 11, 'b') + ".pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::set<std::string> before = folderEntries(open.dir.file(subfolder));
        RecordingRunView view(open.document, open.settings());
        EXPECT_FALSE(stamp::backupPDF(view, open.document, c.source, false, 0));
        ASSERT_EQ(view.messages.size(), 1u);
        EXPECT_NE(view.messages[0].text.find("バックアップファイルのパスが長すぎます。"), std::string::npos);
        EXPECT_EQ(view.messages[0].style, win::ui::kMbOk | win::ui::kMbIconInformation);
        // A refused path leaves the subfolder unchanged.
        EXPECT_EQ(folderEntries(open.dir.file(subfolder)), before);
    }
    // A backup path of exactly 259 bytes is still written.
    const std::string fits = folder + std::string(room - 4 - 12, 'c') + ".pdf";
    // 99 + 144 + 4 gives 247 bytes, and with the 12-byte prefix that is exactly 259.
    ASSERT_EQ(fits.size() + 12, 259u);
    RecordingRunView view(open.document, open.settings());
    EXPECT_TRUE(stamp::backupPDF(view, open.document, fits, false, 0));
}

}  // namespace
}  // namespace quillmark
