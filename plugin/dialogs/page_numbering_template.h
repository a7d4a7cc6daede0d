#pragma once

#include "win/ui/dialog_template.h"

// Dialog template 106: the page numbering dialog's layout, controls in tab order.
namespace quillmark::dialogs {

const win::ui::DialogTemplate& pageNumberingTemplate();

}  // namespace quillmark::dialogs
