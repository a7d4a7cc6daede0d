/*
 * CliBackend lets the scripted backend answer each message box first, then hands the box with its
 * answer, converted to UTF-8, to the message sink. Text and focus changes of controls go to their
 * own sinks; any sink left unset means that event is dropped.
 */
#include "cli/cli_backend.h"

#include "win/sys/cp932.h"
#include "win/ui/dialog.h"

namespace hostapp::cli {
namespace {

const char* buttonsWord(unsigned style) {
    // The mask keeps only the button bits; any combination other than the two named is reported as
    // "ok".
    switch (style & win::ui::kMbButtonMask) {
        case win::ui::kMbOkCancel: return "ok-cancel";
        case win::ui::kMbYesNo: return "yes-no";
        default: return "ok";
    }
}

}  // namespace

int CliBackend::showMessageBox(const win::ui::MessageBoxRequest& request) {
    // The scripted answer is taken first so that the reported message carries it.
    const int answer = ScriptedBackend::showMessageBox(request);
    if (messageSink_) {
        Message message;
        message.text = win::sys::cp932ToUtf8(request.text);
        message.icon = win::ui::messageIconWord(request.icon());
        message.buttons = buttonsWord(request.style);
        // 0 when no dialog is in front.
        message.dialogId = frontDialog() ? frontDialog()->templateId() : 0;
        message.answer = answer;
        messageSink_(message);
    }
    return answer;
}

void CliBackend::controlChanged(const win::ui::DialogModel& dialog, int controlId, win::ui::ControlChange change) {
    // Other kinds of change, or a change whose sink is unset, are ignored.
    if (change == win::ui::ControlChange::Text && textSink_) {
        textSink_(dialog.templateId(), controlId, win::sys::cp932ToUtf8(dialog.itemText(controlId)));
    } else if (change == win::ui::ControlChange::Focus && focusSink_) {
        focusSink_(dialog.templateId(), controlId);
    }
}

}  // namespace hostapp::cli
