#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "win/export.h"
#include "win/ui/backend.h"
#include "win/ui/dialog_model.h"
#include "win/ui/scripted/script.h"
#include "win/ui/scripted/transcript.h"

// A backend without windows: every modal dialog is handed to a script that acts as the user,
// and everything shown is written to a transcript. Tests use it, and so does the command
// line, whose options become steps typed into the dialog's controls.
//
// - A dialog runs the script's steps until it ends. When the next step belongs to another
//   dialog, answers a message box or chooser, or there is none, the dialog has no steps left:
//   the script presses Escape, and if that does not end it, the dialog is ended with cancel.
//   A test can therefore never hang.
// - A message box takes the next step if it is an answer; otherwise it is answered as
//   setUnexpectedMessageBoxAnswer says (default: its default button) and the step stays.
// - A chooser takes the next step if it answers that kind of chooser; otherwise it is
//   cancelled (a chooser answer of another kind is reported as a failure and stays).
// - A step that cannot act (a disabled control, a missing item) is reported as a failure in
//   the transcript and dropped; the script goes on.
namespace win::ui {

class Dialog;

class QMWIN_API ScriptedBackend : public Backend, private DialogObserver {
public:
    enum class UnexpectedBoxAnswer { DefaultButton, Decline };  // Decline: cancel or no, where offered

    ScriptedBackend();
    ~ScriptedBackend() override;

    Script& script() { return script_; }
    Transcript& transcript() { return transcript_; }
    const Transcript& transcript() const { return transcript_; }
    // The failure lines of the transcript (steps that could not act, unmet expectations).
    std::vector<std::string> failures() const;

    // Records every change of the window text of control `controlId` in dialogs of template
    // `dialogId` (a progress line, a sample field).
    void watchText(int dialogId, int controlId);
    // How the transcript names a window that is not one of the running dialogs (a host's main window).
    void nameWindow(WindowHandle window, std::string name);
    void setUnexpectedMessageBoxAnswer(UnexpectedBoxAnswer answer) { unexpectedAnswer_ = answer; }

    // The dialog in front, or null.
    Dialog* frontDialog() const { return running_.empty() ? nullptr : running_.back(); }

    void dialogOpened(Dialog& dialog) override;
    void runModalLoop(Dialog& dialog) override;
    void dialogClosed(Dialog& dialog) override;
    int showMessageBox(const MessageBoxRequest& request) override;
    std::optional<Rgb> chooseColor(const ColorChooserRequest& request) override;
    std::optional<std::vector<std::string>> chooseFilesToOpen(const FileOpenRequest& request) override;
    std::optional<std::string> chooseFileToSave(const FileSaveRequest& request) override;
    std::optional<std::string> chooseFolder(const FolderChooserRequest& request) override;
    // Runs the next step if it is a queued user action for the dialog in front.
    void pumpOnePendingMessage() override;

private:
    void controlChanged(const DialogModel& dialog, int controlId, ControlChange change) override;
    bool hasStepFor(const Dialog& dialog) const;
    void runStep(Dialog& dialog, const ScriptStep& step);
    void fail(const std::string& what);
    std::string ownerName(WindowHandle owner) const;
    // The next step if it answers a chooser of `kind`; records a mismatched answer.
    std::optional<ScriptStep> takeChooserAnswer(ScriptStep::Action kind, const std::string& chooser);
    void recordChooser(const std::string& chooser, const std::string& answer);

    Script script_;
    Transcript transcript_;
    std::vector<Dialog*> running_;
    std::set<std::pair<int, int>> watched_;
    std::map<WindowHandle, std::string> windowNames_;
    UnexpectedBoxAnswer unexpectedAnswer_ = UnexpectedBoxAnswer::DefaultButton;
};

}  // namespace win::ui
