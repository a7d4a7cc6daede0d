#pragma once

#include <QWidget>

#include "win/ui/message_box.h"
#include "win/ui/qt/export.h"

// A message box of the stand-in as a QMessageBox: its text, title, icon and buttons, the
// default button focused. Escape answers cancel, or no in a box of yes and no.
namespace win::ui::qt {

// Shows the box modally over `parent` and answers the button chosen (kIdOk, kIdCancel, kIdYes, kIdNo).
QMWIN_QT_API int runMessageBox(const MessageBoxRequest& request, QWidget* parent);

}  // namespace win::ui::qt
