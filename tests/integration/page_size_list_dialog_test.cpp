// The page size list opened by a scripted user for real documents through the real host: as the
// command's plain list, and from the page numbering dialog's "参照入力" to pick a page range.
#include "dialogs/page_size_list_dialog.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/page_numbering_dialog.h"
#include "dialogs/page_range_handler.h"
#include "dialogs/page_size_list_ids.h"
#include "dialogs/resource_ids.h"
#include "host/host_error_report.h"
#include "host/quillmark_pi_app.h"
#include "hostsdk/host_error.h"
#include "integration/support/dialog_rig.h"
#include "win/sys/cp932.h"
#include "win/ui/backend.h"
#include "win/ui/list_view.h"
#include "win/ui/message_box.h"
#include "win/ui/scripted/scripted_backend.h"

namespace quillmark {
namespace {

using testing::FixturePage;
using win::ui::Dialog;
using win::ui::TranscriptEntry;
using Row = std::array<std::string, 5>;

// A page of that media box (llx, lly, urx, ury in points) and rotation.
FixturePage page(double llx, double lly, double urx, double ury, int rotate = 0) {
    // The rotation defaults to 0, so most fixture pages are upright.
    return FixturePage{"", testing::Rect{llx, lly, urx, ury}, rotate};
}

// 595 x 842 points is 209.9 x 297.0 mm and 612 x 792 points is 215.9 x 279.4 mm, the cells these
// pages must show.
const FixturePage kA4 = page(0, 0, 595, 842);
const FixturePage kLetter = page(0, 0, 612, 792);

// Only the rotation changes; the media box stays as stored, which is what the list shows for
// rotated pages.
FixturePage rotated(FixturePage layout, int degrees) {
    layout.rotate = degrees;
    return layout;
}

// Reads the five cells of every row as text, in list order.
std::vector<Row> rowsOf(const Dialog& dialog) {
    const win::ui::ListView& list = dialog.listView(kIdcPageSizeList);
    std::vector<Row> rows;
    for (int r = 0; r < list.itemCount(); ++r) {
        Row row;
        for (int c = 0; c < 5; ++c) row[static_cast<std::size_t>(c)] = list.itemText(r, c);
        rows.push_back(row);
    }
    return rows;
}

// Each page's width and height in millimetres and its rotation, as poppler reads the file: the
// cells a page's row must show.
std::vector<Row> popplerPages(const std::string& path, int pageCount) {
    // pdfinfo with -f and -l prints one size line and one rotation line per page in that range.
    const testing::ToolResult info =
        testing::runTool("pdfinfo -f 1 -l " + std::to_string(pageCount) + " " + testing::shellQuote(path));
    EXPECT_EQ(info.exitCode, 0) << info.output;
    // Indexed by page number minus one; .at throws if pdfinfo reports a page beyond the count.
    std::vector<Row> pages(static_cast<std::size_t>(pageCount));
    const std::regex size(R"(Page +(\d+) size: +([\d.]+) x ([\d.]+) pts)");
    const std::regex rot(R"(Page +(\d+) rot: +(-?\d+))");
    std::istringstream lines(info.output);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        auto mm = [](const std::string& points) {
            char text[32];
            // 72 points make an inch of 25.4 mm, printed to one decimal as the list does: 612
            // points gives 215.9mm.
            std::snprintf(text, sizeof text, "%.1lfmm", std::stod(points) / 72.0 * 25.4);
            return std::string(text);
        };
        if (std::regex_search(line, m, size)) {
            Row& page = pages.at(std::stoul(m[1]) - 1);
            // Both page columns hold the page number itself, since each poppler row covers one
            // page; only width, height and rotation are compared later.
            page[0] = page[1] = m[1];
            page[2] = mm(m[2]);
            page[3] = mm(m[3]);
        } else if (std::regex_search(line, m, rot)) {
            // The degree sign matches the list's rotation cells.
            pages.at(std::stoul(m[1]) - 1)[4] = std::string(m[2]) + "°";
        }
    }
    return pages;
}

class PageSizeListDialogTest : public testing::DialogRig {
protected:
    // Naming the main window makes message box owners read "main window" in the transcript.
    PageSizeListDialogTest() { ui.nameWindow(rig.tables().mainWindow, "main window"); }

    // The rows the list shows when opened for `document` as the command opens it.
    std::vector<Row> listedRows(hostsdk::Document document) {
        // Constructed with false, as the command opens it, the list only shows rows and picks no
        // range.
        CPageSizeListDialog dialog(document, false);
        std::vector<Row> rows;
        // The script is queued before doModal: the rows are read while the list is open, then OK
        // closes it.
        ui.script().in(kIddPageSizeList).inspect([&](Dialog& d) { rows = rowsOf(d); }).click(kIdcPageSizeOk);
        EXPECT_EQ(dialog.doModal(rig.tables().mainWindow), win::ui::kIdOk);
        EXPECT_TRUE(ui.failures().empty()) << ui.transcript().text();
        // Cleared so the next call starts with an empty script.
        ui.script().clear();
        return rows;
    }

    // The messages shown so far.
    std::vector<TranscriptEntry> messages() const { return messageBoxes(); }
};

TEST_F(PageSizeListDialogTest, CommandListGroupsRunsOfEqualPagesWithTheirCells) {
    // The last A4 page is not merged into the first run, so rows group consecutive equal pages
    // only: three rows for four pages.
    hostsdk::Document document = openDocument({kA4, kA4, kLetter, kA4});
    // Snapshot of the host objects held before opening, compared after closing to catch pages
    // never released.
    const std::string heldBefore = rig.heldObjects();

    CPageSizeListDialog dialog(document, false);
    ui.script().in(kIddPageSizeList).inspect([&](Dialog& d) {
        const win::ui::ListView& list = d.listView(kIdcPageSizeList);
        ASSERT_EQ(list.columnCount(), 5);
        const std::vector<std::tuple<std::string, win::ui::ColumnAlignment, int>> columns{
            {"開始ページ", win::ui::ColumnAlignment::Left, 70},  {"終了ページ", win::ui::ColumnAlignment::Left, 70},
            {"幅", win::ui::ColumnAlignment::Centre, 70},        {"高さ", win::ui::ColumnAlignment::Centre, 70},
            {"回転", win::ui::ColumnAlignment::Centre, 50},
        };
        for (int c = 0; c < 5; ++c) {
            const win::ui::ListColumn column = list.column(c);
            EXPECT_EQ(std::tie(column.heading, column.alignment, column.width), columns[static_cast<std::size_t>(c)])
                << c;
        }
        // Grid lines and full-row selection are the only extended styles set.
        EXPECT_EQ(list.extendedStyle(), win::ui::kListGridLines | win::ui::kListFullRowSelect);
        EXPECT_TRUE(list.singleSelection());
        EXPECT_EQ(rowsOf(d), (std::vector<Row>{{"1", "2", "209.9mm", "297.0mm", "0°"},
                                               {"3", "3", "215.9mm", "279.4mm", "0°"},
                                               {"4", "4", "209.9mm", "297.0mm", "0°"}}));
        EXPECT_EQ(d.focusId(), kIdcPageSizeOk);
        // The list opens with no row selected and the focus on OK.
        EXPECT_EQ(list.selectedCount(), 0);
        EXPECT_EQ(d.windowText(), "ページサイズ一覧");
    }).clickRow(kIdcPageSizeList, 1).click(kIdcPageSizeOk);
    EXPECT_EQ(dialog.doModal(rig.tables().mainWindow), win::ui::kIdOk) << "OK ends the plain list";
    EXPECT_TRUE(ui.failures().empty()) << ui.transcript().text();
    EXPECT_TRUE(messages().empty()) << ui.transcript().text();
    EXPECT_EQ(dialog.pickedFirstPage, "") << "the plain list picks nothing";
    EXPECT_EQ(dialog.pickedLastPage, "");
    EXPECT_EQ(rig.heldObjects(), heldBefore) << "every page was released";

    // Poppler reads the same sizes and rotations from the file.
    const std::vector<Row> pages = popplerPages(documentPath, 4);
    // Read after the modal loop ended; the list still holds the rows it showed.
    const std::vector<Row> rows = rowsOf(dialog);
    // Pairs each page with the row that covers it: pages 1 and 2 share row 0, pages 3 and 4 have
    // rows 1 and 2.
    for (const auto& [row, page] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 3}}) {
        const Row& shown = rows[static_cast<std::size_t>(row)];
        const Row& read = pages[static_cast<std::size_t>(page)];
        EXPECT_EQ((std::array{shown[2], shown[3], shown[4]}), (std::array{read[2], read[3], read[4]})) << page + 1;
    }
}

TEST_F(PageSizeListDialogTest, RotationsOriginsAndTinyDifferencesStartNewRows) {
    struct Case {
        const char* what;
        std::vector<FixturePage> pages;
        std::vector<Row> rows;
    };
    // The two last cases print the same cells yet give two rows, so runs are split on the stored
    // boxes, not on the rounded text: 595.1 points is 0.035 mm wider but still prints 209.9mm.
    const Case cases[] = {
        {"one page", {kLetter}, {{"1", "1", "215.9mm", "279.4mm", "0°"}}},
        {"all alike", std::vector<FixturePage>(6, kA4), {{"1", "6", "209.9mm", "297.0mm", "0°"}}},
        {"a rotated page of the same size shows the stored box",
         {kA4, rotated(kA4, 90), rotated(kA4, 90), rotated(kA4, 270), kA4},
         {{"1", "1", "209.9mm", "297.0mm", "0°"},
          {"2", "3", "209.9mm", "297.0mm", "90°"},
          {"4", "4", "209.9mm", "297.0mm", "270°"},
          {"5", "5", "209.9mm", "297.0mm", "0°"}}},
        {"a landscape box is not a rotated portrait one",
         {page(0, 0, 842, 595), rotated(kA4, 90)},
         {{"1", "1", "297.0mm", "209.9mm", "0°"}, {"2", "2", "209.9mm", "297.0mm", "90°"}}},
        {"same size, other origin",
         {kA4, page(100, 50, 695, 892)},
         {{"1", "1", "209.9mm", "297.0mm", "0°"}, {"2", "2", "209.9mm", "297.0mm", "0°"}}},
        {"less than 0.05 mm apart",
         {kA4, page(0, 0, 595.1, 842)},
         {{"1", "1", "209.9mm", "297.0mm", "0°"}, {"2", "2", "209.9mm", "297.0mm", "0°"}}},
    };
    // Each case writes its own file, so one document never overwrites another still open.
    int n = 0;
    for (const Case& c : cases) {
        hostsdk::Document document = openDocument(c.pages, "case" + std::to_string(n++) + ".pdf");
        EXPECT_EQ(listedRows(document), c.rows) << c.what;
    }
}

TEST_F(PageSizeListDialogTest, HostErrorWhileReadingPagesIsReportedAndEarlierRowsStay) {
    // Pages 1-2 A4, 3-4 Letter, 5 A4.
    hostsdk::Document document = openDocument({kA4, kA4, kLetter, kLetter, kA4});
    const std::string heldBefore = rig.heldObjects();
    // Page 4 (index 3) is acquired, then reading its box fails: the run of pages 1 and 2 has its
    // row, the run that page 4 would have continued has none.
    rig.host().config().injectedErrors = {{"mediaBox", 1, 3, hostsdk::errors::kGeneral}};

    // The answer to the error box is queued before listedRows adds its own inspection and OK.
    ui.script().in(kIddPageSizeList).answerMessageBox(win::ui::kIdOk);
    // Only the A4 run finished before the failure; the Letter run that page 4 would have continued
    // gets no row.
    EXPECT_EQ(listedRows(document), (std::vector<Row>{{"1", "2", "209.9mm", "297.0mm", "0°"}}));
    const std::vector<TranscriptEntry> shown = messages();
    ASSERT_EQ(shown.size(), 1u) << ui.transcript().text();
    // The report names the method and the host error text; it is compared after converting from
    // CP932, the encoding it is built in.
    EXPECT_EQ(shown[0].text, win::sys::cp932ToUtf8(hostErrorReportText("CPageNumberingDialog::OnBnClickedOk",
                                                                        hostErrorText(hostsdk::errors::kGeneral))));
    EXPECT_NE(shown[0].text.find("METHOD = [CPageNumberingDialog::OnBnClickedOk]\n"), std::string::npos);
    EXPECT_EQ(shown[0].icon, "error");
    // The error box is owned by the main window, named in the fixture's constructor.
    EXPECT_EQ(shown[0].owner, "main window");
    EXPECT_EQ(rig.heldObjects(), heldBefore) << "the page being read when the error came was released";

    // An error on the first page leaves the list empty; the dialog still opens and closes.
    ui.transcript().clear();
    // This time the first page cannot be acquired, so no run is ever started.
    rig.host().config().injectedErrors = {{"acquirePage", 1, 0, hostsdk::errors::kPageOutOfRange}};
    ui.script().in(kIddPageSizeList).answerMessageBox(win::ui::kIdOk);
    EXPECT_TRUE(listedRows(document).empty());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].text.find(win::sys::cp932ToUtf8(hostErrorText(hostsdk::errors::kPageOutOfRange))),
              std::string::npos);
    EXPECT_EQ(rig.heldObjects(), heldBefore);
}

class PageRangePickTest : public PageSizeListDialogTest {
protected:
    // Pages 1-2 A4, 3-5 Letter, 6-7 A4 rotated.
    PageRangePickTest() {
        // Three runs of equal pages, so the list shows three rows.
        document_ = openDocument({kA4, kA4, kLetter, kLetter, kLetter, rotated(kA4, 90), rotated(kA4, 90)});
    }

    // Opens the page numbering dialog with the range handler; `steps` act in it and in the list.
    void run(const std::function<void(win::ui::Script&, CPageNumberingDialog&)>& steps) {
        // A fresh dialog for each run; the steps only queue the script, which doModal then plays.
        CPageNumberingDialog dialog(document_);
        steps(ui.script().in(kIddPageNumbering), dialog);
        dialog.doModal(rig.tables().mainWindow);
        EXPECT_TRUE(ui.failures().empty()) << ui.transcript().text();
        ui.script().clear();
    }

    static void expectRange(Dialog& d, const std::string& from, const std::string& to) {
        EXPECT_EQ(d.itemText(kIdcFromPage), from);
        EXPECT_EQ(d.itemText(kIdcToPage), to);
    }

    // Set by the constructor before any test body runs.
    hostsdk::Document document_ = nullptr;
};

TEST_F(PageRangePickTest, PickedRowBecomesTheFirstAndLastPage) {
    run([&](win::ui::Script& script, CPageNumberingDialog& d) {
        // The first page is typed before opening the list, so the inspection can show the
        // numbering dialog's controls were read into its values first.
        script.type(kIdcFromPage, "2")
            .click(kIdcPageRangeList)
            .in(kIddPageSizeList)
            .inspect([&](Dialog& list) {
                EXPECT_EQ(rowsOf(list).size(), 3u);
                EXPECT_EQ(d.values.from, "2") << "the numbering dialog's controls were read first";
            })
            .clickRow(kIdcPageSizeList, 1)
            .click(kIdcPageSizeOk)
            .in(kIddPageNumbering)
            .inspect([&](Dialog& numbering) { expectRange(numbering, "3", "5"); })
            // Again, from the last row, with the last page field disabled by the several-files option.
            .click(kIdcMultiFile)
            .inspect([&](Dialog& numbering) { EXPECT_FALSE(numbering.isItemEnabled(kIdcToPage)); })
            .click(kIdcPageRangeList)
            .in(kIddPageSizeList)
            .clickRow(kIdcPageSizeList, 2)
            .pressEnter()
            .in(kIddPageNumbering)
            .inspect([&](Dialog& numbering) {
                expectRange(numbering, "6", "7");
                EXPECT_FALSE(numbering.isItemEnabled(kIdcToPage));
                // Pulls the field texts into values, showing the picked range reaches them even
                // with the last page field disabled.
                d.readControls();
                EXPECT_EQ(d.values.from, "6");
                EXPECT_EQ(d.values.to, "7");
            })
            .click(kIdcClose);
    });
    // The numbering dialog and the list twice; entry 1 is the first list.
    const auto opened = ui.transcript().entriesOf(TranscriptEntry::Kind::DialogOpened);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[1].dialogId, kIddPageSizeList);
    EXPECT_EQ(opened[1].owner, "\"" + win::sys::cp932ToUtf8("ページナンバリング") + "\"") << "the list belongs to the numbering dialog";
}

TEST_F(PageRangePickTest, OkWithoutARowAsksForOneAndCancelChangesNothing) {
    // The prompt shown when OK is pressed with no row selected.
    const std::string kChoose = "出力範囲に指定する内容を一覧から選択してください。";
    run([&](win::ui::Script& script, CPageNumberingDialog&) {
        script.type(kIdcFromPage, "2")
            .type(kIdcToPage, "4")
            .click(kIdcPageRangeList)
            .in(kIddPageSizeList)
            .click(kIdcPageSizeOk)
            .answerMessageBox(win::ui::kIdOk, kChoose)
            .inspect([&](Dialog& list) {
                EXPECT_TRUE(list.isOpen()) << "the list stays open";
                EXPECT_EQ(list.focusId(), kIdcPageSizeList);
            })
            .clickRow(kIdcPageSizeList, 0)
            .pressEscape()
            .in(kIddPageNumbering)
            .inspect([&](Dialog& numbering) { expectRange(numbering, "2", "4"); })
            .click(kIdcPageRangeList)
            .in(kIddPageSizeList)
            .clickRow(kIdcPageSizeList, 2)
            .closeWindow()
            .in(kIddPageNumbering)
            .inspect([&](Dialog& numbering) { expectRange(numbering, "2", "4"); })
            .click(kIdcClose);
    });
    const std::vector<TranscriptEntry> shown = messages();
    // Only the prompt was shown; neither cancel raised a message.
    ASSERT_EQ(shown.size(), 1u) << ui.transcript().text();
    EXPECT_EQ(shown[0].icon, "information");
    EXPECT_EQ(shown[0].title, "Quillmark");
    EXPECT_EQ(shown[0].buttons, "ok");
    // The prompt is owned by the list, not by the numbering dialog.
    EXPECT_EQ(shown[0].owner, "\"" + win::sys::cp932ToUtf8("ページサイズ一覧") + "\"");
    const auto closed = ui.transcript().entriesOf(TranscriptEntry::Kind::DialogClosed);
    ASSERT_EQ(closed.size(), 3u);
    // Escape and the close box both end the list with cancel; the third close is the numbering
    // dialog.
    EXPECT_EQ(closed[0].result, win::ui::kIdCancel);
    EXPECT_EQ(closed[1].result, win::ui::kIdCancel);
}

}  // namespace
}  // namespace quillmark
