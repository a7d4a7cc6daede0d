#pragma once

#include <functional>
#include <string>

#include "win/ui/dialog_model.h"
#include "win/ui/message_box.h"
#include "win/ui/scripted/scripted_backend.h"

// The user interface of the command line: a scripted user acts on the dialogs, and what the
// plug-in shows is handed on as it happens (message boxes with their answer, the text of a
// watched control such as the progress line) instead of being kept for later.
namespace hostapp::cli {

class CliBackend : public win::ui::ScriptedBackend {
public:
    // A message box as shown (texts converted to UTF-8) and the button that answered it.
    struct Message {
        std::string text;
        std::string icon;     // "information", "warning", "error", "question", "none"
        std::string buttons;  // "ok", "ok-cancel", "yes-no"
        int dialogId = 0;     // template id of the dialog in front when it was shown (0: none)
        int answer = 0;
    };
    using MessageSink = std::function<void(const Message&)>;
    // A watched control's new text (UTF-8).
    using TextSink = std::function<void(int dialogId, int controlId, const std::string& text)>;
    // A dialog moved the keyboard focus to a control (after a refused value, say).
    using FocusSink = std::function<void(int dialogId, int controlId)>;

    void onMessage(MessageSink sink) { messageSink_ = std::move(sink); }
    void onText(TextSink sink) { textSink_ = std::move(sink); }
    void onFocus(FocusSink sink) { focusSink_ = std::move(sink); }

    int showMessageBox(const win::ui::MessageBoxRequest& request) override;

private:
    // Replaces the scripted backend's own recording of control changes: watched texts and focus
    // moves go to the sinks at once.
    void controlChanged(const win::ui::DialogModel& dialog, int controlId, win::ui::ControlChange change) override;

    MessageSink messageSink_;
    TextSink textSink_;
    FocusSink focusSink_;
};

}  // namespace hostapp::cli
