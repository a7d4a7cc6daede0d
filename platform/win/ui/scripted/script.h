#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "win/export.h"
#include "win/ui/color.h"

// What a scripted user does, step by step, in the order a person would: act in the dialog in
// front, answer the next message box or chooser. Texts are code page 932 bytes, as the
// dialogs hold them. Built fluently:
//
//   script.in(106).type(1001, "14").click(1).answerMessageBox(kIdYes).click(2);
namespace win::ui {

class Dialog;

struct ScriptStep {
    enum class Action {
        Click, Type, DropDown, PickItem, PickItemText, PickDate,
        ClickRow, SelectRows, KeySelectRows, DoubleClickRow, TickRow,
        Escape, Close, Enter, Inspect,
        AnswerMessageBox, AnswerColor, AnswerFiles, AnswerSave, AnswerFolder, CancelChooser,
    };
    Action action = Action::Click;
    int dialogId = 0;  // the template id of the dialog the step belongs to; 0: the one in front
    int controlId = 0;
    std::string text;
    int index = 0;  // PickItem; TickRow/ClickRow/DoubleClickRow: the row
    std::vector<int> rows;
    bool checked = true;  // TickRow
    std::int64_t date = 0;
    int button = 0;                            // AnswerMessageBox
    std::optional<std::string> expectedText;  // AnswerMessageBox
    Rgb color;                                 // AnswerColor
    std::vector<std::string> paths;            // AnswerFiles, AnswerSave, AnswerFolder
    std::function<void(Dialog&)> inspect;      // Inspect
    bool queued = false;  // a user action queued while the program is busy (run by the message pump)

    bool answersMessageBox() const { return action == Action::AnswerMessageBox; }
    bool answersChooser() const { return action >= Action::AnswerColor; }
    bool isAnswer() const { return answersMessageBox() || answersChooser(); }
    // "click 1", "type 1001 \"14\"", ... (texts in UTF-8), for transcripts.
    QMWIN_API std::string describe() const;
};

class QMWIN_API Script {
public:
    // The steps added next belong to the dialog with this template id (0: whichever is in
    // front). A dialog whose next step belongs to another dialog has no steps left.
    Script& in(int dialogId);

    Script& click(int id);
    Script& type(int id, std::string text);
    Script& dropDown(int id);
    Script& pickItem(int id, int index);
    Script& pickItemText(int id, std::string text);
    Script& pickDate(int id, std::int64_t secondsSince1970);
    Script& clickRow(int id, int row);
    Script& selectRows(int id, std::vector<int> rows);     // with the mouse (Ctrl-click)
    Script& keySelectRows(int id, std::vector<int> rows);  // with the keyboard: no ItemClick
    Script& doubleClickRow(int id, int row);
    Script& tickRow(int id, int row, bool checked = true);
    Script& pressEscape();
    Script& closeWindow();
    Script& pressEnter();
    // Runs `look` on the dialog in front at this point (to check its state mid-way).
    Script& inspect(std::function<void(Dialog&)> look);

    // The next message box: the button pressed, and optionally the text it must show
    // (a different text is reported as a failure; the box is answered all the same).
    Script& answerMessageBox(int button, std::optional<std::string> expectedText = std::nullopt);
    Script& answerColor(Rgb color);
    Script& answerFiles(std::vector<std::string> paths);
    Script& answerSave(std::string path);
    Script& answerFolder(std::string path);
    Script& cancelChooser();

    // Marks the last step added as queued: the user did it while the program was busy, so the
    // message pump runs it (pumpOnePendingMessage runs at most one queued step). A modal loop
    // that reaches a queued step runs it like any other.
    Script& queued();

    bool empty() const { return steps_.empty(); }
    std::size_t size() const { return steps_.size(); }
    const ScriptStep* front() const { return steps_.empty() ? nullptr : &steps_.front(); }
    ScriptStep take();
    void clear() { steps_.clear(); }

private:
    Script& add(ScriptStep step);
    std::deque<ScriptStep> steps_;
    int target_ = 0;
};

}  // namespace win::ui
