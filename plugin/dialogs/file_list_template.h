#pragma once

#include "win/ui/dialog_template.h"

// Dialog template 170: the file list dialog's layout, controls in tab order.
namespace quillmark::dialogs {

const win::ui::DialogTemplate& fileListTemplate();

}  // namespace quillmark::dialogs
