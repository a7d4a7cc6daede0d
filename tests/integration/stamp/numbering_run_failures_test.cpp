// Numbering runs that stop: refused settings, a No at the confirmation, an empty file list, a
// font or colour space that cannot be made, and host errors in the middle of the run.
#include "stamp/numbering_run.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/host_error_report.h"
#include "host/quillmark_pi_app.h"
#include "integration/support/open_document.h"
#include "integration/support/recording_run_view.h"
#include "win/ui/message_box.h"

namespace quillmark {
namespace {

using testing::OpenDocument;
using testing::pagesWith;
using testing::RecordingRunView;

// The confirmation question, the first message of every case that gets past the settings check.
const char kConfirm[] = "ページナンバリングを行います。\nよろしいですか?";

bool contains(const std::vector<std::string>& events, const std::string& event) {
    return std::find(events.begin(), events.end(), event) != events.end();
}

// Nothing of the run is left held in the host, and the document is as it was opened.
void expectUntouched(OpenDocument& open, const std::string& heldBefore) {
    EXPECT_EQ(open.rig.heldObjects(), heldBefore);
    EXPECT_EQ(open.rig.host().objects().colorSpaces.size(), 0u);
    EXPECT_EQ(open.embedCalls(), 0);
    EXPECT_EQ(open.stampedPages(), pagesWith({}));
}

// A run that stops before it stamps anything: how it is set up, and what it must have shown and
// done. An expectation left empty is not part of the case.
struct StopCase {
    const char* name = "";
    // May also change the plug-in's global state, as the empty-list case does with the file list.
    std::function<void(NumberingSettings&)> prepare = {};  // changes to the settings and the plug-in's state
    std::optional<hostapp::tables::InjectedError> hostError = {};
    // The button the recorded confirmation box returns: Yes unless a case says otherwise.
    int confirmationAnswer = win::ui::kIdYes;
    std::optional<std::vector<std::string>> events = {};  // everything the run did, in order
    std::optional<std::string> report = {};               // the message after the confirmation
    // Or: the report of the injected host error by this method (the host's texts need the host).
    std::optional<std::string> reportingMethod = {};
    std::optional<unsigned> reportStyle = {};
    std::optional<bool> reportOwnedByDialog = {};
    std::optional<bool> settingsStored = {};  // "registry" among the events
    // No case sets this, so every run that stops must leave the buttons untouched.
    bool buttonsTouched = false;              // "buttons off" among the events
};

TEST(NumberingRun, ARunThatStopsEarlyChangesNothing) {
    // The stops come at different points. Refused settings stop before the confirmation, and an
    // empty list after it but before the settings are stored. A missing font stops once they are
    // stored, and a colour space failure once the font is made.
    const std::vector<StopCase> cases = {
        {.name = "a No at the confirmation",
         .confirmationAnswer = win::ui::kIdNo,
         .events = std::vector<std::string>{std::string("message: ") + kConfirm}},  // nothing stored, no button touched
        {.name = "refused settings stop before the confirmation",
         .prepare = [](NumberingSettings& settings) { settings.from = "11"; },
         .events = std::vector<std::string>{"message: 1 から 10 の範囲で入力してください。", "focus 1006"}},
        {.name = "several files with an empty list stop before anything is stored",
         .prepare =
             [](NumberingSettings& settings) {
                 // Emptied through the global app object, together with multiFile, so the run
                 // finds no file to number.
                 theApp().fileList.fileCount = 0;
                 settings.multiFile = true;
             },
         .report = "通し番号 or 一括ナンバリングにPDF文書がありません。",
         .reportStyle = win::ui::kMbOk | win::ui::kMbIconInformation,
         .settingsStored = false},
        {.name = "a font that cannot be made stops after the settings are stored",
         .prepare = [](NumberingSettings& settings) { settings.font = "NoSuchFont-Regular"; },
         .report = "フォントオブジェクトの生成が生成できませんでした。\r\n別のフォントを選択し再度実行してください。",
         .reportStyle = win::ui::kMbOk | win::ui::kMbIconWarning,
         .reportOwnedByDialog = true,
         .settingsStored = true},
        {.name = "a colour space failure is reported and releases the font",
         .hostError = hostapp::tables::InjectedError{"createColorSpace", 1, std::nullopt,
                                                     hostsdk::errors::kUnknownColorSpace},
         .reportingMethod = "CPageNumberingDialog::createPDEColorSpace",
         .reportOwnedByDialog = false},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        hostapp::tables::HostConfig config;
        if (c.hostError) config.injectedErrors.push_back(*c.hostError);
        // Each case gets its own ten-page document and host, so an injected error affects that
        // case alone.
        OpenDocument open(10, config);
        const std::string before = open.rig.heldObjects();
        NumberingSettings settings = open.settings();
        if (c.prepare) c.prepare(settings);
        RecordingRunView view(open.document, settings);
        view.confirmationAnswer = c.confirmationAnswer;
        runNumbering(view);

        if (c.events) {
            EXPECT_EQ(view.events, *c.events);
        }
        // A literal report is used unless a reporting method is given; then the text is composed
        // from the host's own error text.
        std::optional<std::string> expectedReport = c.report;
        if (c.reportingMethod) {
            expectedReport = hostErrorReportText(*c.reportingMethod, hostErrorText(c.hostError->code));
        }
        if (expectedReport) {
            // ASSERT, because the report is read by index next.
            ASSERT_EQ(view.messages.size(), 2u) << "the confirmation and the report";
            const testing::RecordedMessage& report = view.messages[1];
            EXPECT_EQ(report.text, *expectedReport);
            if (c.reportStyle) {
                EXPECT_EQ(report.style, *c.reportStyle);
            }
            if (c.reportOwnedByDialog) {
                EXPECT_EQ(report.ownedByDialog, *c.reportOwnedByDialog);
            }
        }
        if (c.settingsStored) {
            EXPECT_EQ(contains(view.events, "registry"), *c.settingsStored);
        }
        // Checked for every case, whether or not it lists its events.
        EXPECT_EQ(contains(view.events, "buttons off"), c.buttonsTouched);
        expectUntouched(open, before);
    }
}

// One host error met partway through a run, what the document holds afterwards, and the last
// progress text if any was shown.
struct HostErrorCase {
    const char* name;
    hostapp::tables::InjectedError error;
    std::vector<std::string> pages;  // what the document holds afterwards
    std::optional<std::string> lastProgress;
};

TEST(NumberingRun, AHostErrorAbandonsTheRunKeepingEarlierPagesAndReleasingEverything) {
    const std::string name = "ten.pdf";
    // Failing to acquire page 6 or to write page 3's content keeps the pages stamped before it.
    // The embedding failure comes after all ten pages. The file name failure comes before any
    // page, so no progress text appears.
    const std::vector<HostErrorCase> cases = {
        {"page 6 cannot be acquired",
         {"acquirePage", 1, 5, hostsdk::errors::kPageOutOfRange},
         pagesWith({{1, "1/10"}, {2, "2/10"}, {3, "3/10"}, {4, "4/10"}, {5, "5/10"}}),
         name + " 6 ページ目処理中"},
        {"page 3's content cannot be written",
         {"writeContent", 1, 2, hostsdk::errors::kGeneral},
         pagesWith({{1, "1/10"}, {2, "2/10"}}),
         name + " 3 ページ目処理中"},
        {"the subset cannot be embedded",
         {"embedFontNow", 1, std::nullopt, hostsdk::errors::kFontEmbed},
         std::vector<std::string>{"1/10", "2/10", "3/10", "4/10", "5/10", "6/10", "7/10", "8/10", "9/10", "10/10"},
         name + " 10 ページ目処理中"},
        {"the document's file name cannot be taken",
         {"fileNameOfPath", 1, std::nullopt, hostsdk::errors::kGeneral},
         pagesWith({}),
         std::nullopt},
    };
    for (const HostErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        hostapp::tables::HostConfig config;
        config.injectedErrors.push_back(c.error);
        OpenDocument open(10, config);
        const std::string before = open.rig.heldObjects();
        RecordingRunView view(open.document, open.settings());
        runNumbering(view);

        ASSERT_EQ(view.messages.size(), 2u) << "the confirmation and the error report, no completion";
        const testing::RecordedMessage& report = view.messages[1];
        EXPECT_EQ(report.text, hostErrorReportText("CPageNumberingDialog::OnBnClickedOk", hostErrorText(c.error.code)));
        // Host errors show the error icon, unlike the warning shown for a missing font.
        EXPECT_EQ(report.style, win::ui::kMbOk | win::ui::kMbIconError);
        EXPECT_FALSE(report.ownedByDialog) << "owned by the host's main window";
        EXPECT_TRUE(view.buttonsEnabled);
        EXPECT_EQ(view.events.back(), "buttons on");
        // The progress line is not hidden, so it still shows where the run stopped.
        EXPECT_FALSE(contains(view.events, "progress hidden")) << "the progress line keeps its last text";
        if (c.lastProgress) {
            ASSERT_FALSE(view.progressTexts.empty());
            EXPECT_EQ(view.progressTexts.back(), *c.lastProgress);
            EXPECT_TRUE(view.progressShown);
        } else {
            EXPECT_TRUE(view.progressTexts.empty());
        }
        EXPECT_EQ(open.rig.heldObjects(), before);
        EXPECT_EQ(open.rig.host().objects().colorSpaces.size(), 0u);
        EXPECT_EQ(open.stampedPages(), c.pages);
    }
}

}  // namespace
}  // namespace quillmark
