/*
 * Builds, once, the name replacement dialog's layout: a mode drop-down, two pattern fields, the
 * row list, the correction field and the buttons.
 */
#include "dialogs/name_replacement_template.h"

#include <string>

#include "compose/name_replacement_table.h"
#include "resources/name_replacement_ids.h"

namespace quillmark::dialogs {

using namespace quillmark::resources;

using namespace quillmark::compose;

using win::ui::ControlKind;
using win::ui::kNoControlId;
using enum win::ui::ControlStyle;
using enum win::ui::DialogStyle;

// The drop-down takes its two entries from replacementModeText, file name first and then path. The
// dialog selects an entry by the mode's integer value, so the two must stay in this order.
const win::ui::DialogTemplate& nameReplacementTemplate() {
    // Positions are x, y, width, height in dialog units. The replace button is the default
    // button, so Enter in a pattern field runs the replacement; OK is not.
    static const win::ui::DialogTemplate layout{kIddNameReplacement, "ファイル名orパスの置換", 427, 234,
        "MS UI Gothic", 9, kPopup | kCaption | kSystemMenu | kModalFrame, {
        {kNoControlId, ControlKind::Label, "置換選択", 8, 8, 28, 8},
        {kIdcReplacementMode, ControlKind::DropDownList, "", 7, 20, 72, 30, kVerticalScroll,
         {std::string(replacementModeText(ReplacementMode::FileName)),
          std::string(replacementModeText(ReplacementMode::Path))}},
        {kNoControlId, ControlKind::Label, "検索パターン：", 81, 8, 49, 8},
        {kIdcSearchPattern, ControlKind::Edit, "", 81, 20, 142, 13, kBorder | kAutoHorizontalScroll},
        {kNoControlId, ControlKind::Label, "置換パターン：", 227, 8, 39, 8},
        {kIdcReplacementPattern, ControlKind::Edit, "", 226, 19, 142, 14, kBorder | kAutoHorizontalScroll},
        {kIdcReplace, ControlKind::PushButton, "置換", 370, 19, 50, 14, kDefaultButton},
        {kIdcNameRows, ControlKind::ListView, "", 7, 39, 413, 168, kShowSelectionAlways | kNoSortHeader},
        {kIdcCheckRows, ControlKind::CheckBox, "全選択・範囲選択", 10, 214, 63, 11},
        {kIdcCorrection, ControlKind::Edit, "", 73, 213, 140, 13, kBorder | kAutoHorizontalScroll},
        {kIdcCorrect, ControlKind::PushButton, "文字修正", 215, 213, 50, 14},
        {kIdcPromote, ControlKind::PushButton, "置換後から前へ", 267, 213, 50, 14},
        {1, ControlKind::PushButton, "OK", 319, 213, 50, 14},
        {2, ControlKind::PushButton, "キャンセル", 371, 213, 50, 14},
    }};
    // The same static object is returned on every call. OK and Cancel use the fixed ids 1 and 2,
    // and the dialog maps its OK handler to kIdOk.
    return layout;
}

}  // namespace quillmark::dialogs
