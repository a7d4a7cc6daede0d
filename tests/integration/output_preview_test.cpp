// The output preview of the page numbering dialog, asked for by a scripted user for a document
// open in the real host.
#include "compose/output_preview.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/page_numbering_dialog.h"
#include "dialogs/resource_ids.h"
#include "host/quillmark_pi_app.h"
#include "hostsdk/host_error.h"
#include "integration/support/scripted_numbering_dialog.h"
#include "win/sys/cp932.h"
#include "win/sys/local_time.h"
#include "win/ui/scripted/scripted_backend.h"

namespace quillmark {
namespace {

std::string u8(std::string_view cp932) { return win::sys::cp932ToUtf8(cp932); }

// A preview as the transcript records it: no icon, owned by the page numbering dialog.
std::string previewLine(std::string_view cp932Text) {
    // This gives "[none] Quillmark", the page numbering dialog's caption in quotes, " ok: " and
    // the text, all in UTF-8, matching how messages() renders a preview.
    return "[none] Quillmark " + u8("\"ページナンバリング\"") + " ok: " + u8(cp932Text);
}

void listFiles(const std::vector<std::string>& pageCounts) {
    FileList& list = theApp().fileList;
    // fileCount and each entry are set directly, with the page count as an entry's second field.
    // The loop in the preview test sets fileCount back to 0 before every case.
    list.fileCount = static_cast<int>(pageCounts.size());
    for (std::size_t i = 0; i < pageCounts.size(); ++i) {
        list.entries[i] = {"/listed/file" + std::to_string(i) + ".pdf", pageCounts[i], "1"};
    }
}

class OutputPreviewTest : public testing::ScriptedNumberingDialogTest {};

TEST_F(OutputPreviewTest, ShowsTheFirstPageOfTheRangeAsTheRunWouldStampIt) {
    // Each case opens the page numbering dialog on the same ten-page document, asks for one
    // preview, and expects the given text.
    struct Case {
        std::string name;
        std::function<void()> setUp;  // the plug-in's state before the dialog opens
        std::function<void(win::ui::Script&)> steps;
        std::string expected;  // code page 932
    };
    // This is the point in time passed to the date picker in the last case, shown there as
    // 2024/03/05.
    const std::int64_t day = win::sys::pointInTimeOf({2024, 3, 5, 12, 0, 0});
    hostsdk::Document document = openDocument(10);
    const std::string path = win::sys::utf8ToCp932(documentPath);
    // Worked cases: range 3 to 10 with an empty total gives page 1 of 8. Style item 7 with start 4
    // and total 12 shows IV and 4+12-1 = 15, written XV. Serial adds the listed files' pages:
    // 10+5+3 = 18, or from page 2, (10-1)+(5-1)+(3-1) = 15. Batch, and serial with an empty list,
    // keep the document's 10.
    const std::vector<Case> cases{
        {"range from 3, empty total", [] {},
         [](win::ui::Script& s) { s.type(kIdcFromPage, "3").type(kIdcTotal, "").type(kIdcFormat, "%page% / %total%"); },
         "1 / 8"},
        {"a page the subset skips", [] {},
         [](win::ui::Script& s) { s.pickItem(kIdcSubset, 2).type(kIdcFromPage, "2").type(kIdcStart, "5"); }, "5"},
        {"number style", [] {},
         [](win::ui::Script& s) {
             s.pickItem(kIdcPageType, 7).type(kIdcStart, "4").type(kIdcTotal, "12").type(kIdcFormat, "%page%-%total%");
         },
         "IV-XV"},
        {"serial over list files of 5 and 3 pages", [] { listFiles({"5", "3"}); },
         [](win::ui::Script& s) { s.click(kIdcMultiFile).type(kIdcFormat, "%total%"); }, "18"},
        {"serial counts each list file from the first page of the range", [] { listFiles({"5", "3"}); },
         [](win::ui::Script& s) { s.click(kIdcMultiFile).type(kIdcFromPage, "2").type(kIdcFormat, "%total%"); },
         "15"},
        {"batch keeps the document's total", [] { listFiles({"5", "3"}); },
         [](win::ui::Script& s) { s.click(kIdcMultiFile).click(kIdcBatch).type(kIdcFormat, "%total%"); }, "10"},
        {"serial with an empty list", [] {},
         [](win::ui::Script& s) { s.click(kIdcMultiFile).type(kIdcFormat, "%total%"); }, "10"},
        {"names of the document", [] {},
         [](win::ui::Script& s) { s.type(kIdcFormat, "%fname%|%path%"); }, "report.pdf|" + path},
        {"replaced file name",
         [] {
             NameReplacementTable& table = theApp().nameReplacementTable;
             table.count = 1;
             table.namesBefore[0] = "report.pdf";
             table.namesAfter[0] = "報告書.pdf";
         },
         [](win::ui::Script& s) { s.click(kIdcReplaceNames).type(kIdcFormat, "%fname%|%path%"); },
         "報告書.pdf|" + path},
        {"replacement not asked for",
         [] {
             NameReplacementTable& table = theApp().nameReplacementTable;
             table.count = 1;
             table.namesAfter[0] = "報告書.pdf";
         },
         [](win::ui::Script& s) { s.type(kIdcFormat, "%fname%"); }, "report.pdf"},
        {"replaced path",
         [] {
             // In path mode the replacement changes only %path%. %fname% still shows the
             // document's own name.
             NameReplacementTable& table = theApp().nameReplacementTable;
             table.mode = ReplacementMode::Path;
             table.count = 1;
             table.namesAfter[0] = "/別の場所/報告書.pdf";
         },
         [](win::ui::Script& s) { s.click(kIdcReplaceNames).type(kIdcFormat, "%fname%|%path%"); },
         "report.pdf|/別の場所/報告書.pdf"},
        {"date of the picker", [] {},
         [day](win::ui::Script& s) { s.pickDate(kIdcDatePicker, day).type(kIdcFormat, "  %date% 第%page%頁  "); },
         "2024/03/05 第1頁"},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        // The file list and the name table are reset before each case, so one case's setUp cannot
        // leak into the next.
        theApp().fileList.fileCount = 0;
        theApp().nameReplacementTable = NameReplacementTable{};
        c.setUp();
        run(document, [&](win::ui::Script& script, CPageNumberingDialog& d) {
            chooseFont(script, d);
            c.steps(script);
            script.click(kIdcPreview).answerMessageBox(win::ui::kIdOk, c.expected).click(kIdcClose);
        });
        // messages() returns every message box since the test began, so the expected lines grow by
        // one preview per case.
        expected.push_back(previewLine(c.expected));
        EXPECT_EQ(messages(), expected) << c.name;
    }
    // A preview stores nothing.
    EXPECT_EQ(storedText("format"), std::nullopt);
}

TEST_F(OutputPreviewTest, RefusedSettingsShowOnlyTheirMessage) {
    hostsdk::Document document = openDocument(10);
    run(document, [&](win::ui::Script& script, CPageNumberingDialog& d) {
        chooseFont(script, d);
        // A size of 0.5 is refused with a message and focus goes back to the size field. After the
        // size is fixed, a blank format is refused too. Neither refusal shows a preview.
        script.type(kIdcSize, "0.5")
            .click(kIdcPreview)
            .answerMessageBox(win::ui::kIdOk, "1 以上の値を入力して下さい。")
            .inspect([&](win::ui::Dialog&) { EXPECT_EQ(d.focusId(), kIdcSize); })
            .type(kIdcSize, "12")
            .type(kIdcFormat, "   ")
            .click(kIdcPreview)
            .answerMessageBox(win::ui::kIdOk, "出力文字列を入力して下さい。")
            .click(kIdcClose);
    });
    const std::string owner = u8("\"ページナンバリング\"");
    // Both refusals use the information icon, and no "[none]" preview line follows either of them.
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "[information] Quillmark " + owner + " ok: " + u8("1 以上の値を入力して下さい。"),
                              "[information] Quillmark " + owner + " ok: " + u8("出力文字列を入力して下さい。"),
                          }));
}

TEST_F(OutputPreviewTest, HostErrorsWhileReadingTheNamesAreReportedAndTheRestIsShown) {
    struct Case {
        std::string operation;
        int callNumber;  // the dialog itself asks for the path once when it opens
        std::string method;
        std::string expected;
    };
    hostsdk::Document document = openDocument(10);
    const std::string path = win::sys::utf8ToCp932(documentPath);
    const std::vector<Case> cases{
        {"fileNameOfPath", 1, "CPageNumberingDialog::showOutputPreview", "[]" + path},
        {"displayPath", 2, "CQuillmarkPIApp::GetPDFPathName()", "[report.pdf]"},
    };
    for (const Case& c : cases) {
        // This replaces any earlier injection, so only this case's call fails.
        rig.host().config().injectedErrors = {{c.operation, c.callNumber, std::nullopt, hostsdk::errors::kGeneral}};
        // The transcript is cleared so that messages() counts only this case's two boxes.
        ui.transcript().clear();
        const std::string heldBefore = rig.heldObjects();
        run(document, [&](win::ui::Script& script, CPageNumberingDialog& d) {
            chooseFont(script, d);
            script.type(kIdcFormat, "[%fname%]%path%")
                .click(kIdcPreview)
                .answerMessageBox(win::ui::kIdOk)
                .answerMessageBox(win::ui::kIdOk, c.expected)
                .click(kIdcClose);
        });
        const std::vector<std::string> shown = messages();
        ASSERT_EQ(shown.size(), 2u) << c.operation;
        EXPECT_EQ(shown[0].rfind("[error] Quillmark", 0), 0u) << shown[0];
        EXPECT_NE(shown[0].find("METHOD = [" + c.method + "]"), std::string::npos) << shown[0];
        EXPECT_EQ(shown[1], previewLine(c.expected));
        // The count of objects the host holds must be back where it was, even after the failed
        // call.
        EXPECT_EQ(rig.heldObjects(), heldBefore) << "the names' paths and texts are given back";
    }
    // The injected errors are removed so they do not reach anything that runs after the loop.
    rig.host().config().injectedErrors.clear();
}

}  // namespace
}  // namespace quillmark
