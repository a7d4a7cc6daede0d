// Numbering runs over a real 10-page document in the real host: which pages receive which
// numbers, what the dialog shows meanwhile, and the font embedded once per document.
#include "stamp/numbering_run.h"

#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/quillmark_pi_app.h"
#include "integration/support/open_document.h"
#include "integration/support/pdf_files.h"
#include "integration/support/recording_run_view.h"
#include "win/sys/cp932.h"
#include "support/plugin_layers.h"

namespace quillmark {
namespace {

using testing::OpenDocument;
using testing::pagesWith;
using testing::RecordingRunView;

// The completion of a single-document run asks the user to check the numbers and save, since the
// run leaves the document unsaved.
const char kCompleted[] = "ページナンバリングが完了しました。ページ番号を確認し保存してください。";

struct RangeCase {
    const char* name;
    const char* from;
    const char* to;
    const char* start;
    const char* total;
    settings::PageSubset subset;
    std::vector<std::string> pages;
};

TEST(NumberingRun, StampsTheRangeWithNumbersCountedOverEveryPageOfIt) {
    // Numbers count every page of the range from `from` on, stamped or not, and the total is what
    // page 10 would carry. Pages 3 to 5 with start 1 give 1, 2 and 3, with a total of 1 + 7 = 8. A
    // total of 10 with start 5 gives 14, the number a tenth page would carry. An empty from, to
    // and start mean the whole document from 1.
    const RangeCase cases[] = {
        {"whole document", "1", "10", "1", "", settings::PageSubset::All,
         std::vector<std::string>{"1/10", "2/10", "3/10", "4/10", "5/10", "6/10", "7/10", "8/10", "9/10", "10/10"}},
        {"pages 3 to 5: total is what the last page would carry", "3", "5", "1", "", settings::PageSubset::All,
         pagesWith({{3, "1/8"}, {4, "2/8"}, {5, "3/8"}})},
        {"even pages of 3 to 5: skipped pages consume numbers", "3", "5", "1", "", settings::PageSubset::Even,
         pagesWith({{4, "2/8"}})},
        {"odd pages of 3 to 5", "3", "5", "1", "", settings::PageSubset::Odd, pagesWith({{3, "1/8"}, {5, "3/8"}})},
        {"start 5 with total 10", "1", "2", "5", "10", settings::PageSubset::All, pagesWith({{1, "5/14"}, {2, "6/14"}})},
        {"empty range is the whole document", "", "", "", "", settings::PageSubset::Even,
         pagesWith({{2, "2/10"}, {4, "4/10"}, {6, "6/10"}, {8, "8/10"}, {10, "10/10"}})},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh document per case, because the run leaves its stamps in the open document.
        OpenDocument open;
        settings::NumberingSettings settings = open.settings();
        settings.from = c.from;
        settings.to = c.to;
        settings.start = c.start;
        settings.total = c.total;
        settings.subset = c.subset;
        RecordingRunView view(open.document, settings);
        stamp::runNumbering(view);
        EXPECT_EQ(view.messageTexts(),
                  std::vector<std::string>({"ページナンバリングを行います。\nよろしいですか?", kCompleted}));
        // The font is embedded once for the document, whatever the range.
        EXPECT_EQ(open.embedCalls(), 1);
        EXPECT_EQ(open.stampedPages(), c.pages);
    }
}

TEST(NumberingRun, OddSubsetOnASingleEvenPageStampsNothingButStillEmbedsAndCompletes) {
    OpenDocument open;
    settings::NumberingSettings settings = open.settings();
    settings.from = "4";
    settings.to = "4";
    settings.subset = settings::PageSubset::Odd;
    RecordingRunView view(open.document, settings);
    stamp::runNumbering(view);
    EXPECT_EQ(open.embedCalls(), 1) << "embedded once, also without a stamped page";
    // No page is stamped, so no progress text is set.
    EXPECT_TRUE(view.progressTexts.empty());
    ASSERT_EQ(view.messages.size(), 2u);
    EXPECT_EQ(view.messages[1].text, kCompleted);
    EXPECT_EQ(view.messages[1].style, win::ui::kMbOk | win::ui::kMbIconInformation);
    EXPECT_EQ(open.stampedPages(), std::vector<std::string>(10));
    // The run's font and colour space are released after the embed.
    EXPECT_EQ(open.rig.host().objects().fonts.size(), 0u);
    EXPECT_EQ(open.rig.host().objects().colorSpaces.size(), 0u);
}

TEST(NumberingRun, ShowsProgressWithButtonsDisabledAndRestoresTheDialogAfterwards) {
    OpenDocument open;
    settings::NumberingSettings settings = open.settings();
    settings.from = "1";
    settings.to = "3";
    settings.subset = settings::PageSubset::Odd;
    RecordingRunView view(open.document, settings);
    // Taken after the view is set up, so only objects made by the run count.
    const std::string before = open.rig.heldObjects();
    stamp::runNumbering(view);

    // Progress texts are recorded in code page 932, so the expected name is converted; ten.pdf
    // reads the same either way.
    const std::string name = win::sys::utf8ToCp932("ten.pdf");
    // The confirmation comes first, then the stored settings, buttons off and progress shown
    // before the first page. The completion message comes before the progress line is hidden and
    // the buttons come back.
    const std::vector<std::string> expected = {
        "message: ページナンバリングを行います。\nよろしいですか?",
        "registry",
        "buttons off",
        "progress shown",
        "progress: " + name + " 1 ページ目処理中",
        "progress: " + name + " 3 ページ目処理中",
        std::string("message: ") + kCompleted,
        "progress hidden",
        "buttons on",
    };
    EXPECT_EQ(view.events, expected);
    EXPECT_TRUE(view.messages[0].buttonsEnabled) << "asked before anything is disabled";
    EXPECT_EQ(view.messages[0].style, win::ui::kMbYesNo | win::ui::kMbIconQuestion);
    EXPECT_TRUE(view.messages[0].ownedByDialog);
    EXPECT_FALSE(view.messages[1].buttonsEnabled) << "completion is shown before the buttons come back";
    EXPECT_TRUE(view.messages[1].ownedByDialog);
    EXPECT_EQ(open.rig.heldObjects(), before);
    EXPECT_EQ(open.rig.host().objects().colorSpaces.size(), 0u);

    // The stamped subset is a real, embedded font in the saved document.
    const std::string copy = open.dir.file("copy.pdf");
    EXPECT_EQ(open.stampedPages(), pagesWith({{1, "1/10"}, {3, "3/10"}}));
    // pdffonts reads copy.pdf only after stampedPages has run. It must list IPAexGothic with a
    // six-capital-letter subset prefix and yes in both the embedded and subset columns.
    const testing::ToolResult fonts = testing::runTool("pdffonts " + testing::shellQuote(copy));
    EXPECT_TRUE(std::regex_search(fonts.output, std::regex(R"([A-Z]{6}\+IPAexGothic\s.*\byes\s+yes\s)")))
        << fonts.output;
}

TEST(NumberingRun, SerialTotalCountsTheListedFilesFromTheFirstPageOfTheRange) {
    // The listed files are not numbered yet by this run, but their recorded page counts already
    // extend the total that the open document shows.
    const struct {
        const char* from;
        const char* to;
        bool serial;
        std::vector<std::string> pages;
    } cases[] = {
        {"1", "10", true,
         std::vector<std::string>{"1/18", "2/18", "3/18", "4/18", "5/18", "6/18", "7/18", "8/18", "9/18", "10/18"}},
        {"2", "3", true, pagesWith({{2, "1/15"}, {3, "2/15"}})},
        {"1", "2", false, pagesWith({{1, "1/10"}, {2, "2/10"}})},
    };
    settings::FileList& list = host::theApp().fileList;
    // The list is global and its paths point nowhere; the recorded counts 5 and 3 are what the
    // total uses.
    settings::replaceEntries(list, std::vector<settings::FileListEntry>{{"/nowhere/five.pdf", "5", "1"}, {"/nowhere/three.pdf", "3", "1"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + "-" + c.to + (c.serial ? " serial" : " batch"));
        OpenDocument open;
        settings::NumberingSettings settings = open.settings();
        settings.from = c.from;
        settings.to = c.to;
        settings.multiFile = true;
        settings.serial = c.serial;
        RecordingRunView view(open.document, settings);
        stamp::runNumbering(view);
        EXPECT_EQ(open.stampedPages(), c.pages);
    }
    // Reset by hand, because this test has no fixture TearDown.
    list.fileCount = 0;
}

TEST(NumberingRun, StampsTheDocumentsNamesOrTheirConfirmedReplacement) {
    const std::string fileName = win::sys::cp932ToUtf8("表紙.pdf");  // literals here are code page 932
    compose::NameReplacementTable& table = host::theApp().nameReplacementTable;
    table.mode = compose::ReplacementMode::FileName;
    table.count = 1;
    // One confirmed pair in FileName mode, mapping 表紙.pdf to 表紙（改）.pdf.
    table.namesBefore[0] = "表紙.pdf";
    table.namesAfter[0] = "表紙（改）.pdf";
    for (bool replaceNames : {false, true}) {
        SCOPED_TRACE(replaceNames);
        // A two-page document saved under the UTF-8 form of that name.
        OpenDocument open(2, {}, fileName);
        settings::NumberingSettings settings = open.settings();
        settings.format = "%fname% %page%";
        settings.replaceNames = replaceNames;
        RecordingRunView view(open.document, settings);
        stamp::runNumbering(view);
        const std::string stamped = replaceNames ? "表紙（改）.pdf" : "表紙.pdf";
        EXPECT_EQ(open.stampedPages(), (std::vector<std::string>{win::sys::cp932ToUtf8(stamped + " 1"),
                                                                 win::sys::cp932ToUtf8(stamped + " 2")}));
        ASSERT_FALSE(view.progressTexts.empty());
        EXPECT_EQ(view.progressTexts[0], "表紙.pdf 1 ページ目処理中") << "the progress line names the file itself";
    }
    // Reset by hand, because this test has no fixture TearDown.
    table.count = 0;
}

TEST(SerialTotalNumber, OnlySerialRunsWithListedFilesExtendTheTotal) {
    settings::FileList list;
    settings::replaceEntries(list, std::vector<settings::FileListEntry>{{"a", "5", "1"}, {"b", "3", "1"}});
    settings::NumberingSettings settings;
    settings.from = "1";
    settings.multiFile = true;
    // The open document's 10 pages plus the listed 5 and 3 give 18.
    EXPECT_EQ(stamp::serialTotalNumber(10, settings, list), 18);
    settings.from = "3";
    // From 3, each listed file adds its pages from 3 on: 8 + 3 + 1 = 12.
    EXPECT_EQ(stamp::serialTotalNumber(8, settings, list), 12) << "each file adds its pages from `from` on";
    settings.serial = false;
    // Without serial, or without multiFile, the given count is returned unchanged.
    EXPECT_EQ(stamp::serialTotalNumber(8, settings, list), 8);
    settings.serial = true;
    settings.multiFile = false;
    EXPECT_EQ(stamp::serialTotalNumber(8, settings, list), 8);
    settings.multiFile = true;
    // Fifty entries of the largest int would overflow a plain sum.
    replaceEntries(list, std::vector<settings::FileListEntry>(50, settings::FileListEntry{"big", "2147483647", "1"}));
    EXPECT_EQ(stamp::serialTotalNumber(8, settings, list), 2147483647) << "held, never wrapped";
}

}  // namespace
}  // namespace quillmark
