#pragma once

#include "win/ui/dialog_template.h"

namespace quillmark::dialogs {

// Dialog template 109: the page size list.
const win::ui::DialogTemplate& pageSizeListTemplate();

}  // namespace quillmark::dialogs
