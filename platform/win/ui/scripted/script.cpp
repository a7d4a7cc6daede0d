/*
 * Builds a queue of scripted user steps. Each builder fills one ScriptStep with only the fields
 * its action uses and passes it to add. add stamps the step with the dialog id last given to in,
 * then appends it. Consumers look at front and remove steps with take. describe renders any step
 * as one UTF-8 line for transcripts and failure messages.
 */
#include "win/ui/scripted/script.h"

#include <cstdio>

#include "win/sys/cp932.h"
#include "win/ui/scripted/transcript.h"

namespace win::ui {
namespace {

// Step texts are code page 932, but transcripts are UTF-8, so the text is converted before it is
// quoted.
std::string quotedUtf8(const std::string& cp932) {
    return "\"" + sys::cp932ToUtf8(cp932) + "\"";
}

// Comma-separated with no spaces: {2,5,7} gives "2,5,7". An empty vector gives an empty string, so
// "select rows 10 " ends in a space.
std::string joined(const std::vector<int>& numbers) {
    std::string out;
    for (int n : numbers) {
        out += (out.empty() ? "" : ",") + std::to_string(n);
    }
    return out;
}

}  // namespace

// Each action has its own wording and shows only the fields it uses. For example, TickRow with
// controlId 1003, index 2 and checked false gives "untick row 1003 2".
std::string ScriptStep::describe() const {
    using A = Action;
    const std::string id = std::to_string(controlId);
    switch (action) {
        case A::Click: return "click " + id;
        case A::Type: return "type " + id + " " + quotedUtf8(text);
        case A::DropDown: return "drop down " + id;
        case A::PickItem: return "pick " + id + " item " + std::to_string(index);
        case A::PickItemText: return "pick " + id + " " + quotedUtf8(text);
        case A::PickDate: return "pick date " + id + " " + std::to_string(date);
        case A::ClickRow: return "click row " + id + " " + std::to_string(index);
        case A::SelectRows: return "select rows " + id + " " + joined(rows);
        case A::KeySelectRows: return "key select rows " + id + " " + joined(rows);
        case A::DoubleClickRow: return "double-click row " + id + " " + std::to_string(index);
        case A::TickRow: return std::string(checked ? "tick" : "untick") + " row " + id + " " + std::to_string(index);
        case A::Escape: return "escape";
        case A::Close: return "close box";
        case A::Enter: return "enter";
        case A::Inspect: return "inspect";
        case A::AnswerMessageBox: return "answer message box " + messageBoxResultWord(button);
        case A::AnswerColor: {
            // Eight bytes hold '#', six hex digits and the terminating null. Channels 255, 128 and
            // 0 print as "#FF8000".
            char hex[8];
            std::snprintf(hex, sizeof hex, "#%02X%02X%02X", color.red, color.green, color.blue);
            return std::string("answer colour ") + hex;
        }
        case A::AnswerFiles: return "answer files";
        case A::AnswerSave: return "answer save";
        case A::AnswerFolder: return "answer folder";
        case A::CancelChooser: return "cancel chooser";
    }
    // Reached only if action holds a value that is not an enumerator, because every enumerator
    // returns inside the switch.
    return {};
}

// Every builder goes through here, so dialogId always comes from the current target and overrides
// anything the builder set. Steps keep the order they were added in.
Script& Script::add(ScriptStep step) {
    step.dialogId = target_;
    steps_.push_back(std::move(step));
    return *this;
}

// Changes the target only for steps added afterwards; steps already queued keep their dialog id.
// in(0) returns to whichever dialog is in front.
Script& Script::in(int dialogId) {
    target_ = dialogId;
    return *this;
}

Script& Script::click(int id) {
    ScriptStep step;
    step.action = ScriptStep::Action::Click;
    step.controlId = id;
    return add(std::move(step));
}

Script& Script::type(int id, std::string text) {
    ScriptStep step;
    step.action = ScriptStep::Action::Type;
    step.controlId = id;
    step.text = std::move(text);
    return add(std::move(step));
}

Script& Script::dropDown(int id) {
    ScriptStep step;
    step.action = ScriptStep::Action::DropDown;
    step.controlId = id;
    return add(std::move(step));
}

Script& Script::pickItem(int id, int index) {
    ScriptStep step;
    step.action = ScriptStep::Action::PickItem;
    step.controlId = id;
    step.index = index;
    return add(std::move(step));
}

Script& Script::pickItemText(int id, std::string text) {
    ScriptStep step;
    step.action = ScriptStep::Action::PickItemText;
    step.controlId = id;
    step.text = std::move(text);
    return add(std::move(step));
}

// The seconds are stored unchanged in date; describe prints the same number.
Script& Script::pickDate(int id, std::int64_t secondsSince1970) {
    ScriptStep step;
    step.action = ScriptStep::Action::PickDate;
    step.controlId = id;
    step.date = secondsSince1970;
    return add(std::move(step));
}

Script& Script::clickRow(int id, int row) {
    ScriptStep step;
    step.action = ScriptStep::Action::ClickRow;
    step.controlId = id;
    step.index = row;
    return add(std::move(step));
}

Script& Script::selectRows(int id, std::vector<int> rows) {
    ScriptStep step;
    step.action = ScriptStep::Action::SelectRows;
    step.controlId = id;
    step.rows = std::move(rows);
    return add(std::move(step));
}

Script& Script::keySelectRows(int id, std::vector<int> rows) {
    ScriptStep step;
    step.action = ScriptStep::Action::KeySelectRows;
    step.controlId = id;
    step.rows = std::move(rows);
    return add(std::move(step));
}

Script& Script::doubleClickRow(int id, int row) {
    ScriptStep step;
    step.action = ScriptStep::Action::DoubleClickRow;
    step.controlId = id;
    step.index = row;
    return add(std::move(step));
}

// checked false records an untick, and describe then words the step as "untick".
Script& Script::tickRow(int id, int row, bool checked) {
    ScriptStep step;
    step.action = ScriptStep::Action::TickRow;
    step.controlId = id;
    step.index = row;
    step.checked = checked;
    return add(std::move(step));
}

Script& Script::pressEscape() {
    ScriptStep step;
    step.action = ScriptStep::Action::Escape;
    return add(std::move(step));
}

Script& Script::closeWindow() {
    ScriptStep step;
    step.action = ScriptStep::Action::Close;
    return add(std::move(step));
}

Script& Script::pressEnter() {
    ScriptStep step;
    step.action = ScriptStep::Action::Enter;
    return add(std::move(step));
}

// The callback is only stored here; it runs when the step is reached.
Script& Script::inspect(std::function<void(Dialog&)> look) {
    ScriptStep step;
    step.action = ScriptStep::Action::Inspect;
    step.inspect = std::move(look);
    return add(std::move(step));
}

// Leaving expectedText empty means the box's text is not checked.
Script& Script::answerMessageBox(int button, std::optional<std::string> expectedText) {
    ScriptStep step;
    step.action = ScriptStep::Action::AnswerMessageBox;
    step.button = button;
    step.expectedText = std::move(expectedText);
    return add(std::move(step));
}

Script& Script::answerColor(Rgb color) {
    ScriptStep step;
    step.action = ScriptStep::Action::AnswerColor;
    step.color = color;
    return add(std::move(step));
}

Script& Script::answerFiles(std::vector<std::string> paths) {
    ScriptStep step;
    step.action = ScriptStep::Action::AnswerFiles;
    step.paths = std::move(paths);
    return add(std::move(step));
}

// The single path goes into paths, the same field AnswerFiles uses, so it is paths.front() that is
// read.
Script& Script::answerSave(std::string path) {
    ScriptStep step;
    step.action = ScriptStep::Action::AnswerSave;
    step.paths = {std::move(path)};
    return add(std::move(step));
}

// Like answerSave, the one folder is stored as the only element of paths.
Script& Script::answerFolder(std::string path) {
    ScriptStep step;
    step.action = ScriptStep::Action::AnswerFolder;
    step.paths = {std::move(path)};
    return add(std::move(step));
}

Script& Script::cancelChooser() {
    ScriptStep step;
    step.action = ScriptStep::Action::CancelChooser;
    return add(std::move(step));
}

// Flags the last step already added, so it must follow the builder call it marks:
// click(1).queued() marks that click. On an empty script it does nothing.
Script& Script::queued() {
    if (!steps_.empty()) {
        steps_.back().queued = true;
    }
    return *this;
}

// Precondition: the script is not empty, because front() on an empty deque is undefined. Callers
// check front() or empty() first.
ScriptStep Script::take() {
    ScriptStep step = std::move(steps_.front());
    steps_.pop_front();
    return step;
}

}  // namespace win::ui
