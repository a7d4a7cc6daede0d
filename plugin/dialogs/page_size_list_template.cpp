#include "dialogs/page_size_list_template.h"

#include "resources/page_size_list_ids.h"

namespace quillmark::dialogs {

using namespace quillmark::resources;

using win::ui::ControlKind;
using enum win::ui::ControlStyle;
using enum win::ui::DialogStyle;

const win::ui::DialogTemplate& pageSizeListTemplate() {
    // Positions are x, y, width, height in dialog units. There is no cancel button: Escape and
    // the close box cancel. The list's grid lines and full-row selection are set at opening.
    static const win::ui::DialogTemplate layout{kIddPageSizeList, "ページサイズ一覧", 222, 141, "MS UI Gothic", 9,
        kPopup | kCaption | kSystemMenu | kModalFrame, {
        {kIdcPageSizeOk, ControlKind::PushButton, "OK", 85, 120, 50, 14, kDefaultButton},
        {kIdcPageSizeList, ControlKind::ListView, "", 7, 7, 208, 103,
         kSingleSelection | kShowSelectionAlways | kNoSortHeader},
    }};
    return layout;
}

}  // namespace quillmark::dialogs
