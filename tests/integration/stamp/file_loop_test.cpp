// Multi-file runs in the real host: the open document and then every listed file, numbered as one
// series or each on its own, saved in place and closed; backups beside each file; runs that end
// early keep the files finished before.
#include "stamp/file_loop.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/host_error_report.h"
#include "host/quillmark_pi_app.h"
#include "integration/support/open_document.h"
#include "integration/support/pdf_files.h"
#include "integration/support/recording_run_view.h"
#include "stamp/backup_copy.h"
#include "stamp/numbering_run.h"
#include "win/sys/cp932.h"
#include "win/sys/file_system.h"
#include "win/ui/message_box.h"
#include "win/ui/message_pump.h"
#include "support/plugin_layers.h"

namespace quillmark {
namespace {

namespace fs = std::filesystem;
using testing::OpenDocument;
using testing::pagesWith;
using testing::RecordingRunView;

// The confirmation question every run asks first, and the completion text a run over the file list
// ends with. The tests compare both byte for byte.
const char kConfirm[] = "ページナンバリングを行います。\nよろしいですか?";
const char kListCompleted[] = "ページナンバリングが完了しました。";

// Page texts "n/total", one per entry; 0 stands for a page left blank.
std::vector<std::string> numbered(const std::vector<int>& numbers, int total) {
    std::vector<std::string> pages;
    for (int n : numbers) pages.push_back(n == 0 ? "" : std::to_string(n) + "/" + std::to_string(total));
    return pages;
}

// The pages of a file as saved on disk, after qpdf has found the file sound.
std::vector<std::string> savedPages(const std::string& utf8Path) {
    // EXPECT rather than ASSERT, so a failed check is reported with the path and qpdf's output
    // while the pages are still read and compared.
    const testing::ToolResult check = testing::runTool("qpdf --check " + testing::shellQuote(utf8Path));
    EXPECT_EQ(check.exitCode, 0) << utf8Path << "\n" << check.output;
    return testing::pageTexts(utf8Path);
}

// Reads the raw bytes of a file through its code page 932 path. A file that cannot be read gives
// "<missing>", so a before-and-after comparison still works on a deleted file.
std::string fileBytes(const std::string& utf8Path) {
    return win::sys::readFileBytes(win::sys::utf8ToCp932(utf8Path)).value_or("<missing>");
}

// An open document of 10 pages with five.pdf (5 pages) and three.pdf (3 pages) written beside it
// and listed in that order. The list and the name replacements are emptied again afterwards.
class FileLoop : public ::testing::Test {
protected:
    // Set up fresh for each case: the open ten-page document, the two blank listed files, and the
    // held-object count taken once everything is in place.
    struct Run {
        // The host configuration goes to the open document's rig, which is how cases inject host
        // errors before anything is created.
        explicit Run(hostapp::tables::HostConfig config = {}) : open(10, std::move(config)) {
            writeListed("five.pdf", 5);
            writeListed("three.pdf", 3);
            // The entries go into the plug-in's global list, which TearDown empties again by its
            // count.
            settings::replaceEntries(host::theApp().fileList, entries);
            // Taken after the listed files are written and registered, so the comparison in
            // expectEverythingReleased covers the run alone.
            heldBefore = open.rig.heldObjects();
        }

        void writeListed(const std::string& name, int pages) {
            paths.push_back(open.dir.file(name));
            testing::writeBlankPdf(paths.back(), pages);
            // The list holds the path in code page 932 and the page count as recorded text. Totals
            // come from this recorded count rather than the file itself, as
            // AFileWithFewerPagesThanFromIsSavedUnstamped shows.
            entries.push_back({win::sys::utf8ToCp932(paths.back()), std::to_string(pages), "1"});
        }

        // Serial numbering over the open document and the list.
        settings::NumberingSettings settings() const {
            settings::NumberingSettings settings = open.settings();
            // Both flags are set because serialTotalNumber adds the listed files' pages only when
            // multiFile and serial are both on.
            settings.multiFile = true;
            settings.serial = true;
            return settings;
        }

        // Nothing of the run is held any more and only the open document is open.
        void expectEverythingReleased() {
            EXPECT_EQ(open.rig.heldObjects(), heldBefore);
            // Every listed file the run opened must be closed again, whether it was saved or not.
            EXPECT_EQ(open.rig.host().objects().documents.size(), 1u) << "every listed file is closed";
            EXPECT_EQ(open.rig.host().objects().colorSpaces.size(), 0u);
        }

        OpenDocument open;
        std::vector<std::string> paths;  // UTF-8: five.pdf, three.pdf
        std::vector<settings::FileListEntry> entries;
        std::string heldBefore;
    };

    // Only the counts are reset, since the list and the table are global to the plug-in. Entries
    // beyond a count are not used, as the stale.pdf name in the replacement test shows.
    void TearDown() override {
        host::theApp().fileList.fileCount = 0;
        host::theApp().nameReplacementTable.count = 0;
    }
};

// Each case numbers the whole list, then checks the messages, the embed count, the release of
// every object and the pages of all three documents.
TEST_F(FileLoop, NumbersTheListedFilesAsOneSeriesOrEachOnItsOwnAndSavesThemInPlace) {
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        const char* start;
        bool serial;
        settings::PageSubset subset;
        std::vector<std::string> openPages, fivePages, threePages;
    };
    // Serial totals count 10 + 5 + 3 = 18 pages from `from` on. With from 2 the total is 9 + 4 + 2
    // = 15, and page 1 of every file stays blank. `to` cuts only the open document: the total
    // stays 18 and five.pdf goes on at 6. In batch runs the open document's total is the number
    // its last page carries (start 5 gives 5 to 14, so 14), while each listed file's total is its
    // own page count.
    const Case cases[] = {
        {"serial from 1", "1", "10", "1", true, settings::PageSubset::All,
         numbered({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 18), numbered({11, 12, 13, 14, 15}, 18),
         numbered({16, 17, 18}, 18)},
        {"serial from 2: every file starts at its second page", "2", "10", "1", true, settings::PageSubset::All,
         numbered({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 15), numbered({0, 10, 11, 12, 13}, 15), numbered({0, 14, 15}, 15)},
        {"serial to 5: `to` belongs to the open document alone", "1", "5", "1", true, settings::PageSubset::All,
         numbered({1, 2, 3, 4, 5, 0, 0, 0, 0, 0}, 18), numbered({6, 7, 8, 9, 10}, 18), numbered({11, 12, 13}, 18)},
        {"serial odd pages: skipped pages still consume numbers", "1", "10", "1", true, settings::PageSubset::Odd,
         numbered({1, 0, 3, 0, 5, 0, 7, 0, 9, 0}, 18), numbered({11, 0, 13, 0, 15}, 18), numbered({16, 0, 18}, 18)},
        {"batch from 1: each file numbered from start, total its page count", "1", "10", "1", false,
         settings::PageSubset::All, numbered({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10), numbered({1, 2, 3, 4, 5}, 5),
         numbered({1, 2, 3}, 3)},
        {"batch with start 5", "1", "10", "5", false, settings::PageSubset::All,
         numbered({5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, 14), numbered({5, 6, 7, 8, 9}, 5), numbered({5, 6, 7}, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Run per case writes the listed files blank again, since the previous case saved
        // its stamps into them.
        Run run;
        settings::NumberingSettings settings = run.settings();
        settings.from = c.from;
        settings.to = c.to;
        settings.start = c.start;
        settings.serial = c.serial;
        settings.subset = c.subset;
        // RecordingRunView answers the confirmation and records every message, progress text and
        // event that runNumbering drives.
        RecordingRunView view(run.open.document, settings);
        stamp::runNumbering(view);

        EXPECT_EQ(view.messageTexts(), (std::vector<std::string>{kConfirm, kListCompleted}));
        EXPECT_EQ(view.messages.back().style, win::ui::kMbOk | win::ui::kMbIconInformation);
        // The subset font is embedded once per document: the open one and the two listed ones.
        EXPECT_EQ(run.open.embedCalls(), 3) << "once into every document";
        run.expectEverythingReleased();
        // The open document is checked in memory because the run stamps it without saving it. The
        // listed files are checked as saved on disk.
        EXPECT_EQ(run.open.stampedPages(), c.openPages) << "the open document keeps its stamps, unsaved";
        EXPECT_EQ(savedPages(run.paths[0]), c.fivePages);
        EXPECT_EQ(savedPages(run.paths[1]), c.threePages);
    }
}

TEST_F(FileLoop, ShowsEveryListedFilesPagesInTheProgressLineAndPumpsMessagesOnlyForThem) {
    Run run;
    settings::NumberingSettings settings = run.settings();
    // With `to` at 1, only page 1 of the open document is stamped, yet the listed files are still
    // stamped on every odd page.
    settings.to = "1";
    settings.subset = settings::PageSubset::Odd;
    RecordingRunView view(run.open.document, settings);
    int pumped = 0;
    // setMessagePump returns the pump it replaces, which is restored right after the run so later
    // tests keep it.
    const win::ui::MessagePump previous = win::ui::setMessagePump([&] { ++pumped; });
    stamp::runNumbering(view);
    win::ui::setMessagePump(previous);

    const std::vector<std::string> progress = {
        "ten.pdf 1 ページ目処理中",  "five.pdf 1 ページ目処理中",  "five.pdf 3 ページ目処理中",
        "five.pdf 5 ページ目処理中", "three.pdf 1 ページ目処理中", "three.pdf 3 ページ目処理中",
    };
    EXPECT_EQ(view.progressTexts, progress);
    // Every progress text was set while the dialog's buttons were off.
    EXPECT_EQ(view.progressWithButtonsEnabled, 0);
    // Five odd pages of listed files are stamped (1, 3 and 5 of five.pdf, 1 and 3 of three.pdf),
    // and two pumps each make 10. Page 1 of the open document adds none.
    EXPECT_EQ(pumped, 2 * 5) << "one message before and one after every stamped page of a listed file";
    // In the last three events, the completion message comes before the progress line is hidden
    // and the buttons are turned back on.
    const std::vector<std::string> tail(view.events.end() - 3, view.events.end());
    EXPECT_EQ(tail, (std::vector<std::string>{std::string("message: ") + kListCompleted, "progress hidden",
                                              "buttons on"}));
}

TEST_F(FileLoop, BacksUpEveryListedFileBesideItBeforeStampingWithoutAnnouncingIt) {
    Run run;
    settings::NumberingSettings settings = run.settings();
    // With backup set, ten.pdf is backed up as well as each listed file.
    settings.backup = true;
    RecordingRunView view(run.open.document, settings);
    stamp::runNumbering(view);

    // No message tells of the backups, only the confirmation and the completion text.
    EXPECT_EQ(view.messageTexts(), (std::vector<std::string>{kConfirm, kListCompleted}));
    const std::vector<std::pair<std::string, int>> documents = {{"ten.pdf", 10}, {"five.pdf", 5}, {"three.pdf", 3}};
    for (const auto& [name, pageCount] : documents) {
        SCOPED_TRACE(name);
        // stamp::backupFileName gives a code page 932 name, which is converted to UTF-8 before it
        // is joined to the documents' directory.
        const std::string backup = run.open.dir.file(win::sys::cp932ToUtf8(stamp::backupFileName(name, 0)));
        EXPECT_EQ(savedPages(backup), std::vector<std::string>(static_cast<std::size_t>(pageCount)))
            << "written before any page was stamped";
    }
    // The backups leave the serial numbering unchanged: five.pdf carries 11 to 15 of 18 and
    // three.pdf 16 to 18.
    EXPECT_EQ(savedPages(run.paths[0]), numbered({11, 12, 13, 14, 15}, 18));
    EXPECT_EQ(savedPages(run.paths[1]), numbered({16, 17, 18}, 18));
    run.expectEverythingReleased();
}

TEST_F(FileLoop, ARefusedBackupEndsTheRunWithoutCompletionKeepingEarlierFilesSaved) {
    // Backups are written with the host's save with parameters: the open document's, five.pdf's,
    // then three.pdf's, which fails.
    hostapp::tables::HostConfig config;
    // The third saveWithParams call, the one for three.pdf's backup, fails with a write error.
    config.injectedErrors.push_back({"saveWithParams", 3, std::nullopt, hostsdk::errors::kFileWrite});
    Run run(config);
    // Read before the run, so the file that is closed unsaved can be compared byte for byte
    // afterwards.
    const std::string threeBefore = fileBytes(run.paths[1]);
    settings::NumberingSettings settings = run.settings();
    settings.backup = true;
    RecordingRunView view(run.open.document, settings);
    stamp::runNumbering(view);

    // The failure is reported under the backup method's name, and no completion text follows.
    EXPECT_EQ(view.messageTexts(),
              (std::vector<std::string>{kConfirm, host::hostErrorReportText("CPageNumberingDialog::backupPDF",
                                                                      host::hostErrorText(hostsdk::errors::kFileWrite))}));
    const std::vector<std::string> tail(view.events.end() - 2, view.events.end());
    // Unlike a host error met while stamping, this stop hides the progress line before the buttons
    // come back.
    EXPECT_EQ(tail, (std::vector<std::string>{"progress hidden", "buttons on"})) << "the dialog is restored";
    // five.pdf was backed up, stamped and saved before three.pdf's turn, and it keeps that result.
    EXPECT_EQ(savedPages(run.paths[0]), numbered({11, 12, 13, 14, 15}, 18));
    EXPECT_EQ(fileBytes(run.paths[1]), threeBefore) << "closed without saving";
    // The refused save leaves no backup file of three.pdf behind.
    EXPECT_FALSE(fs::exists(run.open.dir.file(win::sys::cp932ToUtf8(stamp::backupFileName("three.pdf", 0)))));
    run.expectEverythingReleased();
    // The font made for the run is released even though the run ended early.
    EXPECT_EQ(run.open.rig.host().objects().fonts.size(), 0u);
}

TEST_F(FileLoop, AHostErrorAbandonsTheRunClosingTheFileItHitAndKeepingEarlierFilesSaved) {
    enum class Three { AsWritten, Deleted, NotAPdf };  // what becomes of three.pdf once listed
    struct Case {
        const char* name;
        Three three;
        std::optional<hostapp::tables::InjectedError> error;
        hostsdk::ErrorCode reported;
        std::vector<std::string> fivePages;  // empty: five.pdf must be as it was written
        std::string lastProgress;
    };
    // Deleting or replacing three.pdf makes opening it fail after five.pdf is saved, so the last
    // progress text is five.pdf's page 5. In the save case, the second saveDocument call fails;
    // the first is five.pdf's, because the open document is not saved. In the last case, the
    // second acquirePage call for page index 3 fails, so five.pdf stays as written.
    const Case cases[] = {
        {"three.pdf deleted after it was listed", Three::Deleted, std::nullopt, hostsdk::errors::kFileNotFound,
         numbered({11, 12, 13, 14, 15}, 18), "five.pdf 5 ページ目処理中"},
        {"three.pdf replaced by something that is no PDF", Three::NotAPdf, std::nullopt, hostsdk::errors::kNotPdf,
         numbered({11, 12, 13, 14, 15}, 18), "five.pdf 5 ページ目処理中"},
        {"three.pdf cannot be saved", Three::AsWritten,
         hostapp::tables::InjectedError{"saveDocument", 2, std::nullopt, hostsdk::errors::kFileWrite},
         hostsdk::errors::kFileWrite, numbered({11, 12, 13, 14, 15}, 18), "three.pdf 3 ページ目処理中"},
        {"page 4 of five.pdf cannot be acquired (the open document's page 4 is the first call)",
         Three::AsWritten, hostapp::tables::InjectedError{"acquirePage", 2, 3, hostsdk::errors::kPageOutOfRange},
         hostsdk::errors::kPageOutOfRange, {}, "five.pdf 4 ページ目処理中"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hostapp::tables::HostConfig config;
        // Only the cases that name an injected error put one into the host configuration.
        if (c.error) config.injectedErrors.push_back(*c.error);
        Run run(config);
        // Read before three.pdf is changed, to check five.pdf byte for byte in the case where it
        // must be untouched.
        const std::string fiveBefore = fileBytes(run.paths[0]);
        if (c.three == Three::Deleted) fs::remove(run.paths[1]);
        if (c.three == Three::NotAPdf) {
            // The path comes from the entry, already in code page 932. ASSERT stops the case if
            // the replacement cannot be written, because every later expectation depends on it.
            ASSERT_TRUE(win::sys::writeFileBytes(run.entries[1].path, "%PDF-1.7\nnot really\n"));
        }
        // For the deleted file this reads "<missing>", and its comparison is skipped below.
        const std::string threeBefore = fileBytes(run.paths[1]);
        RecordingRunView view(run.open.document, run.settings());
        stamp::runNumbering(view);

        EXPECT_EQ(view.messageTexts(),
                  (std::vector<std::string>{kConfirm, host::hostErrorReportText("CPageNumberingDialog::OnBnClickedOk",
                                                                          host::hostErrorText(c.reported))}))
            << "no completion message";
        // The report is not owned by the dialog.
        EXPECT_FALSE(view.messages.back().ownedByDialog);
        EXPECT_EQ(view.events.back(), "buttons on");
        ASSERT_FALSE(view.progressTexts.empty());
        EXPECT_EQ(view.progressTexts.back(), c.lastProgress) << "the progress line keeps its last text";
        // The file the error hit is closed as well, without being saved.
        run.expectEverythingReleased();
        // The open document keeps its ten stamps with the serial total of 18, whatever later
        // happens to a listed file.
        EXPECT_EQ(run.open.stampedPages(), numbered({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 18));
        if (c.fivePages.empty()) {
            EXPECT_EQ(fileBytes(run.paths[0]), fiveBefore);
        } else {
            EXPECT_EQ(savedPages(run.paths[0]), c.fivePages);
        }
        if (c.three != Three::Deleted) {
            EXPECT_EQ(fileBytes(run.paths[1]), threeBefore) << "closed without saving";
        }
    }
}

TEST_F(FileLoop, StampsTheConfirmedNameOfEachPositionOrTheFilesOwnBeyondTheTable) {
    // The table was confirmed for the open document and five.pdf; three.pdf was listed later.
    compose::NameReplacementTable& table = host::theApp().nameReplacementTable;
    struct Case {
        compose::ReplacementMode mode;
        std::string format;
        std::vector<std::string> firstPages;  // page 1 of ten.pdf, five.pdf, three.pdf
    };
    // In FileName mode, %fname% takes the table's name for positions within the count. In Path
    // mode, %path% takes it while %fname% stays the file's own name. Position 2, three.pdf, lies
    // beyond the count of 2, so it gets its own name or its full path, and in neither mode
    // stale.pdf.
    const Case cases[] = {
        {compose::ReplacementMode::FileName, "%fname% %page%", {"open-x.pdf 1", "first-x.pdf 11", "three.pdf 16"}},
        {compose::ReplacementMode::Path, "%path% %fname% %page%",
         {"open-x.pdf ten.pdf 1", "first-x.pdf five.pdf 11", "<three> three.pdf 16"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        Run run;
        table.mode = c.mode;
        // Positions count from the open document: 0 is ten.pdf and 1 is five.pdf.
        table.count = 2;
        table.namesAfter[0] = "open-x.pdf";
        table.namesAfter[1] = "first-x.pdf";
        table.namesAfter[2] = "stale.pdf";  // beyond the count: an earlier table's text
        settings::NumberingSettings settings = run.settings();
        settings.format = c.format;
        settings.replaceNames = true;
        RecordingRunView view(run.open.document, settings);
        stamp::runNumbering(view);

        std::vector<std::string> expected = c.firstPages;
        const std::string threePath = run.paths[1];
        // three.pdf's full path is known only at run time, so it replaces the seven-character
        // placeholder here.
        if (expected[2].starts_with("<three>")) expected[2].replace(0, 7, threePath);
        EXPECT_EQ(run.open.stampedPages().at(0), expected[0]);
        EXPECT_EQ(savedPages(run.paths[0]).at(0), expected[1]);
        EXPECT_EQ(savedPages(run.paths[1]).at(0), expected[2]);
        EXPECT_EQ(view.progressTexts.back(), "three.pdf 3 ページ目処理中") << "the progress line names the file itself";
    }
}

TEST_F(FileLoop, AFileWithFewerPagesThanFromIsSavedUnstamped) {
    // Recorded with 3 pages when listed, the file has only one now.
    OpenDocument open;
    const std::string path = open.dir.file("shrunk.pdf");
    testing::writeBlankPdf(path, 1);
    // The entry records 3 pages, while the file written above has only 1.
    settings::replaceEntries(host::theApp().fileList, std::vector<settings::FileListEntry>{{win::sys::utf8ToCp932(path), "3", "1"}});
    settings::NumberingSettings settings = open.settings();
    settings.multiFile = true;
    settings.serial = true;
    // Starting from page 2 leaves no page of the one-page file to stamp.
    settings.from = "2";
    RecordingRunView view(open.document, settings);
    stamp::runNumbering(view);

    EXPECT_EQ(view.messageTexts(), (std::vector<std::string>{kConfirm, kListCompleted}));
    EXPECT_EQ(open.embedCalls(), 2) << "embedded and saved all the same";
    EXPECT_EQ(savedPages(path), std::vector<std::string>{""});
    // The total uses the recorded count: 9 pages of the open document from page 2 on, plus 2
    // recorded pages of shrunk.pdf from page 2 on, gives 11.
    EXPECT_EQ(open.stampedPages(), numbered({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 11));
    // shrunk.pdf is closed after it is saved.
    EXPECT_EQ(open.rig.host().objects().documents.size(), 1u);
}

}  // namespace
}  // namespace quillmark
