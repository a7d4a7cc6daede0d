/*
 * Sends every box through one process-wide presenter kept in a function-local static.
 * showMessageBox builds the request and hands it to the presenter; when none is installed, it
 * prints the icon word, title and text as UTF-8 to standard error and answers the button the style
 * makes the default.
 */
#include "win/ui/message_box.h"

#include <cstdio>
#include <utility>

#include "win/sys/cp932.h"

namespace win::ui {
namespace {

// Built on first use, so installing a presenter or showing a box finds it ready whenever the call
// comes.
MessageBoxPresenter& currentPresenter() {
    static MessageBoxPresenter presenter;
    return presenter;
}

int printToStandardError(const MessageBoxRequest& request) {
    std::fprintf(stderr, "[%s] %s: %s\n", messageIconWord(request.icon()),
                 sys::cp932ToUtf8(request.title).c_str(), sys::cp932ToUtf8(request.text).c_str());
    return request.defaultResult();
}

}  // namespace

MessageIcon MessageBoxRequest::icon() const {
    // Only the icon bits are compared, so 0x34 (warning with Yes/No) gives Warning; unknown icon
    // values give None.
    switch (style & kMbIconMask) {
        case kMbIconError: return MessageIcon::Error;
        case kMbIconQuestion: return MessageIcon::Question;
        case kMbIconWarning: return MessageIcon::Warning;
        case kMbIconInformation: return MessageIcon::Information;
        default: return MessageIcon::None;
    }
}

int MessageBoxRequest::defaultResult() const {
    // Any button set other than Yes/No, OK/Cancel included, answers OK.
    return (style & kMbButtonMask) == kMbYesNo ? kIdYes : kIdOk;
}

MessageBoxPresenter setMessageBoxPresenter(MessageBoxPresenter presenter) {
    return std::exchange(currentPresenter(), std::move(presenter));
}

int showMessageBox(WindowHandle owner, const std::string& text, const std::string& title, unsigned style) {
    MessageBoxRequest request{owner, text, title, style};
    const auto& presenter = currentPresenter();
    return presenter ? presenter(request) : printToStandardError(request);
}

const char* messageIconWord(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Error: return "error";
        case MessageIcon::Question: return "question";
        case MessageIcon::Warning: return "warning";
        case MessageIcon::Information: return "information";
        default: return "none";
    }
}

}  // namespace win::ui
