/*
 * Plays modal dialogs, message boxes and choosers against the script and records what happens in
 * the transcript. dialogOpened pushes a dialog onto running_ and observes it, and dialogClosed
 * removes it, so the back of running_ is the dialog in front. runModalLoop takes steps while the
 * front step is a dialog action for that dialog. Message boxes and choosers consume only answer
 * steps that fit them and leave other steps in place. A step that cannot act becomes a Failure
 * entry instead of stopping the run.
 */
#include "win/ui/scripted/scripted_backend.h"

#include <algorithm>
#include <cstdio>

#include "win/sys/cp932.h"
#include "win/ui/dialog.h"
#include "win/ui/user_input.h"

namespace win::ui {
namespace {

using Kind = TranscriptEntry::Kind;

std::string utf8(const std::string& cp932) {
    return sys::cp932ToUtf8(cp932);
}

// Only the button bits of the style count. Any style other than ok-cancel and yes-no is treated as
// OK alone. The declining button is placed last because showMessageBox takes back() for Decline.
std::vector<int> buttonsOf(unsigned style) {
    switch (style & kMbButtonMask) {
        case kMbOkCancel: return {kIdOk, kIdCancel};
        case kMbYesNo: return {kIdYes, kIdNo};
        default: return {kIdOk};
    }
}

const char* buttonsWord(unsigned style) {
    switch (style & kMbButtonMask) {
        case kMbOkCancel: return "ok-cancel";
        case kMbYesNo: return "yes-no";
        default: return "ok";
    }
}

// Each path is converted to UTF-8 and joined with "; ": {"a.txt","b.txt"} gives "a.txt; b.txt".
std::string pathsText(const std::vector<std::string>& paths) {
    std::string out;
    for (const auto& path : paths) {
        out += (out.empty() ? "" : "; ") + utf8(path);
    }
    return out;
}

}  // namespace

ScriptedBackend::ScriptedBackend() = default;
ScriptedBackend::~ScriptedBackend() = default;

std::vector<std::string> ScriptedBackend::failures() const {
    std::vector<std::string> lines;
    for (const auto& entry : transcript_.entriesOf(Kind::Failure)) {
        lines.push_back(entry.text);
    }
    return lines;
}

void ScriptedBackend::watchText(int dialogId, int controlId) {
    watched_.insert({dialogId, controlId});
}

void ScriptedBackend::nameWindow(WindowHandle window, std::string name) {
    windowNames_[window] = std::move(name);
}

// A null owner reads "none". Running dialogs are searched before names given to nameWindow, so a
// running dialog is always named by its quoted window text. An unknown handle reads "window".
std::string ScriptedBackend::ownerName(WindowHandle owner) const {
    if (!owner) {
        return "none";
    }
    for (const Dialog* dialog : running_) {
        if (dialog->handle() == owner) {
            return "\"" + utf8(dialog->windowText()) + "\"";
        }
    }
    const auto named = windowNames_.find(owner);
    return named != windowNames_.end() ? named->second : "window";
}

void ScriptedBackend::fail(const std::string& what) {
    TranscriptEntry entry;
    entry.kind = Kind::Failure;
    entry.text = what;
    transcript_.add(std::move(entry));
}

void ScriptedBackend::dialogOpened(Dialog& dialog) {
    TranscriptEntry entry;
    entry.kind = Kind::DialogOpened;
    entry.dialogId = dialog.templateId();
    entry.dialog = utf8(dialog.windowText());
    entry.owner = ownerName(dialog.owner());
    transcript_.add(std::move(entry));
    running_.push_back(&dialog);
    dialog.setObserver(this);
}

// Removes this dialog wherever it sits in running_, so closing out of order leaves no stale front.
void ScriptedBackend::dialogClosed(Dialog& dialog) {
    TranscriptEntry entry;
    entry.kind = Kind::DialogClosed;
    entry.dialogId = dialog.templateId();
    entry.dialog = utf8(dialog.windowText());
    entry.result = dialog.result();
    transcript_.add(std::move(entry));
    running_.erase(std::remove(running_.begin(), running_.end(), &dialog), running_.end());
}

// Focus changes are always recorded. Text changes are recorded only for pairs passed to watchText,
// and every other change is dropped. After watchText(106, 1001), typing into control 1001 of
// dialog 106 records a Text entry with the new text.
void ScriptedBackend::controlChanged(const DialogModel& dialog, int controlId, ControlChange change) {
    TranscriptEntry entry;
    entry.dialogId = dialog.templateId();
    entry.dialog = utf8(dialog.windowText());
    entry.controlId = controlId;
    if (change == ControlChange::Focus) {
        entry.kind = Kind::Focus;
    } else if (change == ControlChange::Text && watched_.count({dialog.templateId(), controlId})) {
        entry.kind = Kind::Text;
        entry.text = utf8(dialog.itemText(controlId));
    } else {
        return;
    }
    transcript_.add(std::move(entry));
}

// The front step must be a dialog action rather than an answer, and it must target this template
// id or 0. A front step added after in(106) is for dialog 106 but not for dialog 107.
bool ScriptedBackend::hasStepFor(const Dialog& dialog) const {
    const ScriptStep* step = script_.front();
    return step && !step->isAnswer() && (step->dialogId == 0 || step->dialogId == dialog.templateId());
}

// isEnded is checked before each step, so a step that ends the dialog also ends the loop. Each
// step is taken before it runs, so a failing step is dropped instead of repeating forever.
void ScriptedBackend::runModalLoop(Dialog& dialog) {
    while (!dialog.isEnded()) {
        if (!hasStepFor(dialog)) {
            // Out of steps: the user gives up the way a user would, and if the dialog does
            // not let go, it is ended all the same.
            UserInput(dialog).pressEscape();
            if (!dialog.isEnded()) {
                dialog.endDialog(kIdCancel);
            }
            break;
        }
        runStep(dialog, script_.take());
    }
}

// Runs at most one step, and only a step flagged queued that is addressed to the front dialog. An
// unqueued step waits for a modal loop, and with no dialog running nothing happens.
void ScriptedBackend::pumpOnePendingMessage() {
    Dialog* dialog = frontDialog();
    const ScriptStep* step = script_.front();
    if (dialog && step && step->queued && hasStepFor(*dialog)) {
        runStep(*dialog, script_.take());
    }
}

// An empty string from UserInput is taken as success. Any other string is the reason the step
// could not act and becomes a failure such as "click 1 in 106: " followed by that reason.
void ScriptedBackend::runStep(Dialog& dialog, const ScriptStep& step) {
    using A = ScriptStep::Action;
    UserInput user(dialog);
    const int id = step.controlId;
    std::string why;
    switch (step.action) {
        case A::Click: why = user.click(id); break;
        case A::Type: why = user.type(id, step.text); break;
        case A::DropDown: why = user.dropDown(id); break;
        case A::PickItem: why = user.pickItem(id, step.index); break;
        case A::PickItemText: why = user.pickItemText(id, step.text); break;
        case A::PickDate: why = user.pickDate(id, step.date); break;
        case A::ClickRow: why = user.clickRow(id, step.index); break;
        case A::SelectRows: why = user.selectRows(id, step.rows, true); break;
        case A::KeySelectRows: why = user.selectRows(id, step.rows, false); break;
        case A::DoubleClickRow: why = user.doubleClickRow(id, step.index); break;
        case A::TickRow: why = user.tickRow(id, step.index, step.checked); break;
        case A::Escape: why = user.pressEscape(); break;
        case A::Close: why = user.closeWindow(); break;
        case A::Enter: why = user.pressEnter(); break;
        case A::Inspect:
            if (step.inspect) {
                step.inspect(dialog);
            }
            break;
        // Both callers filter answers out through hasStepFor; an answer that still arrives is
        // reported rather than run.
        default: why = "not an action in a dialog"; break;
    }
    if (!why.empty()) {
        fail(step.describe() + " in " + std::to_string(dialog.templateId()) + ": " + why);
    }
}

// Starts from the request's default result. A front answer step is always consumed, but its button
// is used only if the box offers it; otherwise a failure is logged and the default stands. The
// text check is separate, so one step can log two failures and the box still returns.
int ScriptedBackend::showMessageBox(const MessageBoxRequest& request) {
    const std::vector<int> offered = buttonsOf(request.style);
    int answer = request.defaultResult();
    if (const ScriptStep* step = script_.front(); step && step->answersMessageBox()) {
        const ScriptStep taken = script_.take();
        if (std::find(offered.begin(), offered.end(), taken.button) != offered.end()) {
            answer = taken.button;
        } else {
            fail(taken.describe() + ": the box offers " + buttonsWord(request.style));
        }
        if (taken.expectedText && *taken.expectedText != request.text) {
            fail("expected the message \"" + utf8(*taken.expectedText) + "\", shown \"" + utf8(request.text) + "\"");
        }
    } else if (unexpectedAnswer_ == UnexpectedBoxAnswer::Decline) {
        answer = offered.back();  // cancel or no; OK where it is the only button
    }
    // Written after the answer is settled, so the entry's result is exactly what the caller
    // receives.
    TranscriptEntry entry;
    entry.kind = Kind::MessageBox;
    entry.text = utf8(request.text);
    entry.title = utf8(request.title);
    entry.icon = messageIconWord(request.icon());
    entry.buttons = buttonsWord(request.style);
    entry.owner = ownerName(request.owner);
    entry.result = answer;
    transcript_.add(std::move(entry));
    return answer;
}

// When the front step is not a chooser answer, nothing is taken. CancelChooser fits any chooser.
// An answer meant for another kind of chooser is reported and left in place, so it can still
// answer a later chooser.
std::optional<ScriptStep> ScriptedBackend::takeChooserAnswer(ScriptStep::Action kind, const std::string& chooser) {
    const ScriptStep* step = script_.front();
    if (!step || !step->answersChooser()) {
        return std::nullopt;
    }
    if (step->action != kind && step->action != ScriptStep::Action::CancelChooser) {
        fail(step->describe() + ": the chooser shown is " + chooser);
        return std::nullopt;
    }
    return script_.take();
}

void ScriptedBackend::recordChooser(const std::string& chooser, const std::string& answer) {
    TranscriptEntry entry;
    entry.kind = Kind::Chooser;
    entry.title = chooser;
    entry.text = answer;
    transcript_.add(std::move(entry));
}

// The chooser is named by its initial colour: 0, 0, 255 gives "colour #0000FF". No step, a cancel
// step or a mismatched answer all record "cancel" and return nothing.
std::optional<Rgb> ScriptedBackend::chooseColor(const ColorChooserRequest& request) {
    char initial[8];
    std::snprintf(initial, sizeof initial, "#%02X%02X%02X", request.initial.red, request.initial.green,
                  request.initial.blue);
    const std::string chooser = std::string("colour ") + initial;
    const auto step = takeChooserAnswer(ScriptStep::Action::AnswerColor, chooser);
    if (!step || step->action == ScriptStep::Action::CancelChooser) {
        recordChooser(chooser, "cancel");
        return std::nullopt;
    }
    char chosen[8];
    std::snprintf(chosen, sizeof chosen, "#%02X%02X%02X", step->color.red, step->color.green, step->color.blue);
    recordChooser(chooser, chosen);
    return step->color;
}

std::optional<std::vector<std::string>> ScriptedBackend::chooseFilesToOpen(const FileOpenRequest& request) {
    const std::string chooser = "open \"" + utf8(request.title) + "\"";
    const auto step = takeChooserAnswer(ScriptStep::Action::AnswerFiles, chooser);
    // An empty path list counts as cancel, the same as having no step.
    if (!step || step->action == ScriptStep::Action::CancelChooser || step->paths.empty()) {
        recordChooser(chooser, "cancel");
        return std::nullopt;
    }
    std::vector<std::string> paths = step->paths;
    // A single-selection chooser given {a, b} keeps only a and logs a failure.
    if (!request.multipleSelection && paths.size() > 1) {
        fail(step->describe() + ": the chooser takes one file");
        paths.resize(1);
    }
    recordChooser(chooser, pathsText(paths));
    return paths;
}

// Only the first path of the step is used; any further paths are ignored without a failure.
std::optional<std::string> ScriptedBackend::chooseFileToSave(const FileSaveRequest& request) {
    const std::string chooser = "save \"" + utf8(request.title) + "\"";
    const auto step = takeChooserAnswer(ScriptStep::Action::AnswerSave, chooser);
    if (!step || step->action == ScriptStep::Action::CancelChooser || step->paths.empty()) {
        recordChooser(chooser, "cancel");
        return std::nullopt;
    }
    recordChooser(chooser, utf8(step->paths.front()));
    return step->paths.front();
}

// As with saving, only the first path is the answer.
std::optional<std::string> ScriptedBackend::chooseFolder(const FolderChooserRequest& request) {
    const std::string chooser = "folder \"" + utf8(request.caption) + "\"";
    const auto step = takeChooserAnswer(ScriptStep::Action::AnswerFolder, chooser);
    if (!step || step->action == ScriptStep::Action::CancelChooser || step->paths.empty()) {
        recordChooser(chooser, "cancel");
        return std::nullopt;
    }
    recordChooser(chooser, utf8(step->paths.front()));
    return step->paths.front();
}

}  // namespace win::ui
