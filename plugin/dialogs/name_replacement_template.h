#pragma once

#include "win/ui/dialog_template.h"

// Dialog template 174: the name replacement dialog's layout, controls in tab order.
namespace quillmark::dialogs {

const win::ui::DialogTemplate& nameReplacementTemplate();

}  // namespace quillmark::dialogs
