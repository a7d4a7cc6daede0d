#pragma once

#include <functional>

#include "win/ui/dialog.h"
#include "win/ui/qt/dialog_window.h"
#include "win/ui/qt/qt_backend.h"

// Runs a dialog in the Qt backend and hands its window to `look` once it is shown; the dialog is
// cancelled afterwards (and after a minute whatever happens). Answers the dialog's result.
namespace win::ui::qt::testing {

int showDialog(QtBackend& ui, Dialog& dialog, const std::function<void(DialogWindow&)>& look,
               WindowHandle owner = nullptr);

}  // namespace win::ui::qt::testing
