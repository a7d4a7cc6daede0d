#pragma once

#include <string>
#include <vector>

#include "win/export.h"

// What the scripted backend showed the user, in order, with texts converted to UTF-8.
namespace win::ui {

struct TranscriptEntry {
    enum class Kind {
        DialogOpened,  // dialogId, dialog, owner
        DialogClosed,  // dialogId, dialog, result
        MessageBox,    // text, title, icon, buttons, owner, result (the answer)
        Focus,         // dialogId, controlId: the dialog moved the focus
        Text,          // dialogId, controlId, text: a watched control's new window text
        Chooser,       // title (kind of chooser and its title), text (the answer, or "cancel")
        Failure,       // text: a script step that could not act, or a script expectation not met
    };
    Kind kind = Kind::Failure;
    int dialogId = 0;     // template id of the dialog concerned
    std::string dialog;   // its caption
    int controlId = 0;
    std::string text;
    std::string title;
    std::string icon;     // "error", "question", "warning", "information", "none"
    std::string buttons;  // "ok", "ok-cancel", "yes-no"
    std::string owner;    // "none", a dialog's caption in quotes, or a named window
    int result = 0;

    // One line: open, close, message, focus, text, chooser or failure, then the details.
    QMWIN_API std::string line() const;
};

class QMWIN_API Transcript {
public:
    void add(TranscriptEntry entry) { entries_.push_back(std::move(entry)); }
    void clear() { entries_.clear(); }
    const std::vector<TranscriptEntry>& entries() const { return entries_; }
    std::vector<TranscriptEntry> entriesOf(TranscriptEntry::Kind kind) const;
    std::vector<std::string> lines() const;
    std::string text() const;  // the lines, each ending in a newline

private:
    std::vector<TranscriptEntry> entries_;
};

// The word for a message box button result ("ok", "cancel", "yes", "no", or the number).
QMWIN_API std::string messageBoxResultWord(int result);

}  // namespace win::ui
