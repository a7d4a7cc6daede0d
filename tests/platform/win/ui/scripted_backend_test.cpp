/*
 * Tests the scripted backend. Scripted answers meet message boxes and choosers in order; each box
 * and chooser is written to a transcript, and mismatches are collected as failures without
 * stopping the run. The tests also cover splitting file filters, clicks queued while a long
 * handler pumps messages, and nested installations. The fixture installs its backend for every
 * test.
 */
#include "win/ui/scripted/scripted_backend.h"

#include <gtest/gtest.h>

#include "platform/win/ui/support/test_dialog.h"
#include "win/sys/cp932.h"
#include "win/ui/choosers.h"
#include "win/ui/message_pump.h"

using namespace win::ui;
using namespace testui;

namespace {

class ScriptedBackendTest : public ::testing::Test {
protected:
    ScriptedBackend backend;
    // Declared after backend, so it is built after it and destroyed before it; while it lives, the
    // backend functions reach this backend.
    BackendInstallation installed{backend};
};

TEST_F(ScriptedBackendTest, MessageBoxesAreRecordedWithIconButtonsOwnerAndAnswer) {
    int hostWindow = 0;
    // The name stands for the owner in the transcript, as "owner=main window" below shows.
    backend.nameWindow(&hostWindow, "main window");
    // The box gets CP932 text; the transcript line shows it back in UTF-8 with the newline written
    // as \n.
    const std::string text = win::sys::utf8ToCp932("処理を中断します。\n詳細");
    backend.script().answerMessageBox(kIdOk, text);
    EXPECT_EQ(showMessageBox(&hostWindow, text, "Quillmark", kMbIconError), kIdOk);

    TestDialog dialog;
    // The box met while the kWarn click is handled is owned by the dialog, which the transcript
    // names as "Test" in quotes.
    backend.script().click(kWarn).answerMessageBox(kIdNo, std::string("Really?")).click(kIdOk);
    dialog.doModal();

    const auto boxes = backend.transcript().entriesOf(TranscriptEntry::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].line(), "message [error] \"Quillmark\" owner=main window buttons=ok: \"処理を中断します。\\n詳細\" -> ok");
    EXPECT_EQ(boxes[1].icon, "question");
    EXPECT_EQ(boxes[1].owner, "\"Test\"");
    EXPECT_EQ(boxes[1].buttons, "yes-no");
    EXPECT_EQ(boxes[1].result, kIdNo);
    EXPECT_TRUE(backend.failures().empty());
}

TEST_F(ScriptedBackendTest, AnUnexpectedBoxGetsItsDefaultOrIsDeclined) {
    // With nothing scripted a box gets its default answer, here yes; after Decline a box answers
    // no, cancel, or ok when ok is its only button, and none of these count as failures.
    EXPECT_EQ(showMessageBox(nullptr, "a", "t", kMbYesNo), kIdYes);
    backend.setUnexpectedMessageBoxAnswer(ScriptedBackend::UnexpectedBoxAnswer::Decline);
    EXPECT_EQ(showMessageBox(nullptr, "a", "t", kMbYesNo), kIdNo);
    EXPECT_EQ(showMessageBox(nullptr, "a", "t", kMbOkCancel), kIdCancel);
    EXPECT_EQ(showMessageBox(nullptr, "a", "t", kMbOk), kIdOk);
    EXPECT_TRUE(backend.failures().empty());
}

TEST_F(ScriptedBackendTest, WrongExpectationsAreFailuresButTheBoxIsAnswered) {
    backend.script().answerMessageBox(kIdYes, std::string("expected")).answerMessageBox(kIdYes);
    // Each mismatch is recorded in the order met, yet every box still returns an answer it offers.
    EXPECT_EQ(showMessageBox(nullptr, "shown", "t", kMbOk), kIdOk);  // yes is not offered
    EXPECT_EQ(showMessageBox(nullptr, "shown", "t", kMbYesNo), kIdYes);
    EXPECT_EQ(backend.failures(), (std::vector<std::string>{"answer message box yes: the box offers ok",
                                                            "expected the message \"expected\", shown \"shown\""}));
}

TEST_F(ScriptedBackendTest, ChoosersTakeTheirAnswerOrCancel) {
    TestDialog dialog;
    // The second chooser starts from the first one's answer, 12, 34, 56 being #0C2238, and
    // cancelling it leaves the colour as it was.
    backend.script().click(kPickColour).answerColor({12, 34, 56}).click(kPickColour).cancelChooser().click(kIdOk);
    dialog.doModal();
    EXPECT_EQ(dialog.colour, (Rgb{12, 34, 56}));

    backend.script().answerFiles({"/docs/a.pdf", "/docs/b.pdf"}).answerFolder("/docs");
    FileOpenRequest open;
    open.title = "Choose";
    open.filter = "(*.pdf)|*.pdf||";
    open.multipleSelection = true;
    const auto files = chooseFilesToOpen(open);
    ASSERT_TRUE(files.has_value());
    EXPECT_EQ(*files, (std::vector<std::string>{"/docs/a.pdf", "/docs/b.pdf"}));
    // A save chooser meets a folder answer: cancelled, the answer stays for the folder chooser.
    FileSaveRequest save;
    save.title = "Save";
    EXPECT_FALSE(chooseFileToSave(save).has_value());
    FolderChooserRequest folder;
    folder.caption = "Folder";
    EXPECT_EQ(chooseFolder(folder), "/docs");
    // A chooser with no answer left is cancelled without a failure, starting here from #000000.
    EXPECT_FALSE(chooseColor({}).has_value());  // nothing left: cancel

    const auto choosers = backend.transcript().entriesOf(TranscriptEntry::Kind::Chooser);
    std::vector<std::string> lines;
    for (const auto& entry : choosers) {
        lines.push_back(entry.line());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "chooser colour #000000 -> #0C2238", "chooser colour #0C2238 -> cancel",
                         "chooser open \"Choose\" -> /docs/a.pdf; /docs/b.pdf", "chooser save \"Save\" -> cancel",
                         "chooser folder \"Folder\" -> /docs", "chooser colour #000000 -> cancel"}));
    // Only the folder answer meeting the save chooser is a failure; an empty script is not.
    EXPECT_EQ(backend.failures(), (std::vector<std::string>{"answer folder: the chooser shown is save \"Save\""}));
}

TEST(FileFilter, SplitsLabelsAndPatterns) {
    EXPECT_EQ(parseFileFilter("(*.pdf)|*.pdf||"), (std::vector<FileFilter>{{"(*.pdf)", "*.pdf"}}));
    EXPECT_EQ(parseFileFilter("a|*.a|b|*.b;*.c||"), (std::vector<FileFilter>{{"a", "*.a"}, {"b", "*.b;*.c"}}));
    // 0x83 0x7C is one character, not a separator.
    EXPECT_EQ(parseFileFilter("\x83\x7C|*.x||"), (std::vector<FileFilter>{{"\x83\x7C", "*.x"}}));
    // Empty input, or a label with no pattern after it, gives no filter.
    EXPECT_TRUE(parseFileFilter("").empty());
    EXPECT_TRUE(parseFileFilter("dangling").empty());
}

// A long run pumps messages: only steps the user queued meanwhile are run, one per pump.
TEST_F(ScriptedBackendTest, PumpRunsAtMostOneQueuedStep) {
    TestDialog dialog;
    int pumped = 0;
    dialog.on(kIdOk, ControlEvent::Clicked, [&] {
        // With OK disabled for the whole run, the queued second click on it is refused.
        dialog.enableItem(kIdOk, false);
        for (int page = 0; page < 3; ++page) {
            dialog.setItemText(kProgress, "page " + std::to_string(page + 1));
            // Each pump runs at most one queued step: the kFooter click runs in the first pump,
            // the refused OK click in the second, and kRight waits until the handler returns.
            pumpOnePendingMessage();
            ++pumped;
        }
        dialog.enableItem(kIdOk, true);
    });
    // Watching records every text set on kProgress, so the three pages give three entries.
    backend.watchText(kTestDialogId, kProgress);
    backend.script()
        .click(kIdOk)
        .click(kFooter).queued()
        .click(kIdOk).queued()  // disabled while the run goes on: refused
        .click(kRight)  // not queued: waits for the run to end
        .click(kIdCancel);
    EXPECT_EQ(dialog.doModal(), kIdCancel);
    EXPECT_EQ(pumped, 3);
    EXPECT_EQ(dialog.checkedRadioButton(kHeader, kFooter), kFooter);
    EXPECT_EQ(dialog.checkedRadioButton(kLeft, kRight), kRight);
    // The refused click is reported as control 1 of dialog 900, and the script goes on.
    EXPECT_EQ(backend.failures(), (std::vector<std::string>{"click 1 in 900: control 1 is disabled"}));
    const auto texts = backend.transcript().entriesOf(TranscriptEntry::Kind::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2].line(), "text 900 \"Test\" 1067: \"page 3\"");
}

TEST_F(ScriptedBackendTest, InstallationsNestAndRestoreThePresenter) {
    {
        ScriptedBackend inner;
        // The inner installation takes over, and when it ends the outer backend is current again.
        BackendInstallation innerInstalled(inner);
        EXPECT_EQ(currentBackend(), &inner);
        showMessageBox(nullptr, "inner", "t", kMbOk);
        EXPECT_EQ(inner.transcript().entries().size(), 1u);
    }
    EXPECT_EQ(currentBackend(), &backend);
    showMessageBox(nullptr, "outer", "t", kMbOk);
    // The inner box went only to the inner transcript, so the outer one holds just its own box.
    EXPECT_EQ(backend.transcript().entries().size(), 1u);
}

}  // namespace
