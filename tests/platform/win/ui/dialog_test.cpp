/*
 * Runs the test dialog modally against a scripted backend: the script's steps play the user, the
 * dialog's handlers react, and the backend records a transcript and a list of refused steps. The
 * fixture installs the backend for each test's lifetime, so every TestDialog made inside a test
 * uses it; with no backend installed, doModal fails. Tests cover ending and cancelling, handler
 * dispatch, enabling rules, focus moves and nested dialogs. They also cover scripts that run out,
 * the default button, date ranges and showing a dialog again.
 */
#include "win/ui/dialog.h"

#include <gtest/gtest.h>

#include "platform/win/ui/support/test_dialog.h"
#include "win/ui/scripted/scripted_backend.h"

using namespace win::ui;
using namespace testui;

namespace {

class DialogTest : public ::testing::Test {
protected:
    ScriptedBackend backend;
    // Declared between the backend and the dialog, so it is destroyed after the dialog and before
    // the backend it refers to.
    BackendInstallation installed{backend};
    TestDialog dialog;
};

TEST(DialogWithoutBackend, DoModalAnswersMinusOne) {
    TestDialog dialog;
    EXPECT_EQ(dialog.doModal(), -1);
    EXPECT_FALSE(dialog.isOpen());
}

TEST_F(DialogTest, OkEndsTheLoopWithTheBoundValuesRead) {
    backend.script().type(kSizeEdit, "14").pickItemText(kFontList, "arial black").click(kIdOk);
    EXPECT_EQ(dialog.doModal(), kIdOk);
    EXPECT_EQ(dialog.size, "14");
    // The picked text matches letter case ignored, and the item's own spelling is what reads back.
    EXPECT_EQ(dialog.font, "Arial Black");
    EXPECT_EQ(dialog.format, "yyyy/mm/dd");  // written as "yyyy" at init, read back whole
    EXPECT_TRUE(dialog.destroyed);
    EXPECT_TRUE(backend.failures().empty());
    // The transcript records kIdOk as result=1.
    EXPECT_EQ(backend.transcript().lines().back(), "close 900 \"Test\" result=1");
}

TEST_F(DialogTest, EscapeAndTheCloseBoxCancelWithoutReading) {
    for (bool closeBox : {false, true}) {
        TestDialog d;
        // Each pass makes a fresh dialog and queues its own steps on the shared script.
        backend.script().type(kSizeEdit, "99");
        closeBox ? backend.script().closeWindow() : backend.script().pressEscape();
        EXPECT_EQ(d.doModal(), kIdCancel);
        EXPECT_EQ(d.size, "12");  // only what onInitDialog wrote
    }
}

TEST_F(DialogTest, EndDialogOnlySetsTheResultTheLoopReadsIt) {
    dialog.on(kWarn, ControlEvent::Clicked, [this] {
        dialog.endDialog(7);
        dialog.events.push_back("after end");  // the handler runs to its end
    });
    backend.script().click(kWarn).click(kSizeEdit);  // the second step is never taken
    EXPECT_EQ(dialog.doModal(), 7);
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"after end"}));
    // One step is left in the script: the loop stopped once the handler had set the result,
    // without taking the click on kSizeEdit.
    EXPECT_EQ(backend.script().size(), 1u);
}

TEST_F(DialogTest, MessageMapDispatchesClicksAndTypingToTheirHandlers) {
    backend.script().click(kFooter).click(kRight).type(kSizeEdit, "10").pickItem(kFormatCombo, 1).click(kIdOk);
    dialog.doModal();
    EXPECT_EQ(dialog.events,
              (std::vector<std::string>{"1017 clicked", "1020 clicked", "1001 changed", "1011 selection"}));
    // A radio click clears its own group only.
    EXPECT_EQ(dialog.checkedRadioButton(kHeader, kFooter), kFooter);
    EXPECT_EQ(dialog.checkedRadioButton(kLeft, kRight), kRight);
    // Picking index 1 of the format combo reads back as that item's text on OK.
    EXPECT_EQ(dialog.format, "yyyy-mm-dd");
}

TEST_F(DialogTest, EnablingRuleAndDisabledControlsRefuseTheUser) {
    backend.script()
        .type(kSampleEdit, "x")  // disabled until the box is ticked: refused
        .click(kFreePosition)
        .type(kSampleEdit, "x")  // read-only: refused
        .inspect([](Dialog& d) {
            EXPECT_FALSE(d.isItemEnabled(kHeader));
            EXPECT_TRUE(d.isItemEnabled(kSampleEdit));
        })
        .click(kFooter)  // disabled now: refused
        .click(kFreePosition)
        .click(kIdOk);
    dialog.doModal();
    // The refused click on the footer button leaves the header button checked.
    EXPECT_EQ(dialog.checkedRadioButton(kHeader, kFooter), kHeader);
    // The second click on the box unticked it again before OK.
    EXPECT_EQ(dialog.freePosition, kUnchecked);
    // Each refused step is reported with its command, its dialog id and the reason, and the run
    // goes on after it.
    EXPECT_EQ(backend.failures(), (std::vector<std::string>{"type 1002 \"x\" in 900: control 1002 is disabled",
                                                            "type 1002 \"x\" in 900: control 1002 is read-only",
                                                            "click 1017 in 900: control 1017 is disabled"}));
}

TEST_F(DialogTest, FocusStartsOnTheFirstControlInTabOrderAndMovesAreRecorded) {
    backend.script().inspect([](Dialog& d) { EXPECT_EQ(d.focusId(), kFontList); }).click(kWarn).answerMessageBox(kIdNo);
    dialog.doModal();
    const auto focus = backend.transcript().entriesOf(TranscriptEntry::Kind::Focus);
    ASSERT_EQ(focus.size(), 2u);  // the user's own click on kWarn is not a move the dialog made
    EXPECT_EQ(focus[0].controlId, kFontList);
    // The second move, to the size edit, is one the dialog made after the kWarn click and the
    // message box.
    EXPECT_EQ(focus[1].controlId, kSizeEdit);
    EXPECT_EQ(dialog.warnAnswer, kIdNo);
}

TEST_F(DialogTest, NestedDialogRunsItsOwnStepsThenTheOuterGoesOn) {
    // in() chooses, by dialog id, which dialog the following steps go to.
    backend.script()
        .click(kNested)
        .in(kChildDialogId)
        .type(1001, "inner")
        .click(kIdOk)
        .in(kTestDialogId)
        .click(kNested)  // a second child, for which the script has no steps: it is cancelled
        .in(kTestDialogId)
        .type(kSizeEdit, "8")
        .click(kIdOk);
    EXPECT_EQ(dialog.doModal(), kIdOk);
    // childResult keeps the answer of the last child, the second one, which had no steps.
    EXPECT_EQ(dialog.childResult, kIdCancel);
    EXPECT_EQ(dialog.size, "8");
    const auto lines = backend.transcript().lines();
    EXPECT_EQ(lines[0], "open 900 \"Test\" owner=none");
    EXPECT_EQ(lines[2], "open 901 \"Child\" owner=\"Test\"");
    EXPECT_EQ(lines[4], "close 901 \"Child\" result=1");
    // Transcript entries 4 and 7 close the two children: result 1 for the OK, then 2 for the
    // cancelled second child.
    EXPECT_EQ(lines[7], "close 901 \"Child\" result=2");
    EXPECT_TRUE(backend.failures().empty());
}

TEST_F(DialogTest, AScriptThatRunsOutOfStepsCancelsEvenWhenEscapeIsRefused) {
    dialog.on(kIdCancel, ControlEvent::Clicked, [] {});  // a close handler that keeps the dialog open
    // The script is empty, so the run must end by itself, and it cancels although the cancel
    // handler keeps the dialog open.
    EXPECT_EQ(dialog.doModal(), kIdCancel);

    TestDialog busy;
    // Disabling cancel makes the script's escape step fail, yet the run still ends cancelled once
    // the steps run out.
    busy.on(kWarn, ControlEvent::Clicked, [&busy] { busy.enableItem(kIdCancel, false); });
    backend.script().click(kWarn).answerMessageBox(kIdYes).pressEscape();
    EXPECT_EQ(busy.doModal(), kIdCancel);
    EXPECT_EQ(backend.failures(), (std::vector<std::string>{"escape in 900: the cancel button is disabled"}));
}

TEST_F(DialogTest, EnterClicksTheDefaultButton) {
    backend.script().type(kSizeEdit, "20").pressEnter();
    // Enter clicks the default button, here OK, so the typed size is read.
    EXPECT_EQ(dialog.doModal(), kIdOk);
    EXPECT_EQ(dialog.size, "20");
}

TEST_F(DialogTest, DatePickerOffersOnlyTheRangeItsDropDownHandlerSets) {
    // The date picker's drop-down handler sets its range; the first date lies outside it and is
    // refused, and the second is taken.
    backend.script().pickDate(kDatePicker, -86400).pickDate(kDatePicker, 86400).click(kIdOk);
    dialog.doModal();
    EXPECT_EQ(dialog.dateTime(kDatePicker), 86400);
    ASSERT_EQ(backend.failures().size(), 1u);
    EXPECT_EQ(backend.failures()[0], "pick date 1048 -86400 in 900: control 1048 does not offer -86400");
}

TEST_F(DialogTest, ADialogShownAgainStartsFromItsTemplate) {
    backend.script().click(kFreePosition).click(kIdOk);
    dialog.doModal();
    EXPECT_EQ(dialog.freePosition, kChecked);
    dialog.freePosition = kUnchecked;
    backend.script().inspect([](Dialog& d) {
        EXPECT_EQ(d.isButtonChecked(kFreePosition), kUnchecked);
        EXPECT_EQ(d.listView(kFileList).itemCount(), 4);  // filled once by onInitDialog, not twice
    });
    dialog.doModal();
}

}  // namespace
