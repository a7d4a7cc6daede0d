#pragma once

#include "win/ui/message_box.h"

namespace quillmark::host {

// The host's main window, which owns the messages and dialogs that are not about one dialog: the
// window the host's user interface reports, else the one the entry point was given.
win::ui::WindowHandle hostMainWindow();

}  // namespace quillmark::host
