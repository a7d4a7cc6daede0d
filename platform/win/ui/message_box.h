#pragma once

#include <functional>
#include <string>

#include "win/export.h"

// Message boxes. The texts are code page 932 bytes, as the plug-in holds them. Who shows
// a box is up to the presenter the application installs (a window toolkit, a script acting
// as the user, a terminal); without one, the box is written to standard error and answered
// with its default button.
namespace win::ui {

// An operating system window, as the platform hands it around; null means "no owner".
using WindowHandle = void*;

// Buttons and icons, combined with |. The values are those of the Windows API, so that code
// written against it reads the same.
enum MessageBoxStyle : unsigned {
    kMbOk = 0x00000000u,
    kMbOkCancel = 0x00000001u,
    kMbYesNo = 0x00000004u,
    kMbIconError = 0x00000010u,
    kMbIconQuestion = 0x00000020u,
    kMbIconWarning = 0x00000030u,  // the exclamation mark
    kMbIconInformation = 0x00000040u,
};
inline constexpr unsigned kMbButtonMask = 0x0000000Fu;
inline constexpr unsigned kMbIconMask = 0x000000F0u;

// What the user chose.
enum MessageBoxResult : int { kIdOk = 1, kIdCancel = 2, kIdYes = 6, kIdNo = 7 };

enum class MessageIcon { None, Error, Question, Warning, Information };

struct MessageBoxRequest {
    WindowHandle owner = nullptr;
    std::string text;   // code page 932
    std::string title;  // code page 932
    unsigned style = kMbOk;

    QMWIN_API MessageIcon icon() const;
    QMWIN_API int defaultResult() const;  // OK for OK boxes, Yes for Yes/No boxes
};

using MessageBoxPresenter = std::function<int(const MessageBoxRequest&)>;

// Installs the presenter for all later boxes and returns the previous one.
QMWIN_API MessageBoxPresenter setMessageBoxPresenter(MessageBoxPresenter presenter);

// Shows a box and returns the button the user chose.
QMWIN_API int showMessageBox(WindowHandle owner, const std::string& text, const std::string& title, unsigned style);

// The English word of an icon ("error", "question", "warning", "information", or "none").
QMWIN_API const char* messageIconWord(MessageIcon icon);

}  // namespace win::ui
