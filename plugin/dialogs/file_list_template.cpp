/*
 * Builds the file list dialog's layout once: its caption, size, font, window styles and twelve
 * controls. Only the list view is bordered, and OK is the default button. The caption written here
 * is replaced when the dialog opens.
 */
#include "dialogs/file_list_template.h"

#include "resources/file_list_ids.h"

namespace quillmark::dialogs {

using namespace quillmark::resources;

using win::ui::ControlKind;
using win::ui::kNoControlId;
using enum win::ui::ControlStyle;
using enum win::ui::DialogStyle;

// The function-local static is built on the first call, and every later call returns that same
// object, so callers may keep the reference.
const win::ui::DialogTemplate& fileListTemplate() {
    // Positions are x, y, width, height in dialog units. The caption is replaced at opening.
    static const win::ui::DialogTemplate layout{kIddFileList, "通し番号", 425, 229, "MS UI Gothic", 9,
        kPopup | kCaption | kSystemMenu | kModalFrame, {
        {kIdcFileListOk, ControlKind::PushButton, "OK", 316, 208, 50, 14, kDefaultButton},
        {kIdcFileListCancel, ControlKind::PushButton, "キャンセル", 368, 208, 50, 14},
        {kIdcFiles, ControlKind::ListView, "", 7, 7, 410, 168, kShowSelectionAlways | kNoSortHeader | kBorder},
        {kIdcAddFiles, ControlKind::PushButton, "ファイルを追加", 6, 182, 50, 14},
        {kIdcAddFolder, ControlKind::PushButton, "フォルダを追加", 58, 182, 50, 14},
        {kIdcDeleteFiles, ControlKind::PushButton, "削除", 214, 182, 50, 14},
        {kIdcMoveUp, ControlKind::PushButton, "上に移動", 110, 182, 50, 14},
        {kIdcMoveDown, ControlKind::PushButton, "下に移動", 162, 182, 50, 14},
        {kIdcPreviewFile, ControlKind::PushButton, "プレビュー", 266, 182, 50, 14},
        {kNoControlId, ControlKind::Label, "※ 番号を付けるファイルを追加してください。", 150, 201, 133, 8},
        {kIdcSerialOrderNote, ControlKind::Label, "※ 通し番号順にファイルを指定してください。", 150, 212, 127, 9},
        {kIdcIncludeSubfolders, ControlKind::CheckBox, "サブフォルダも含める", 59, 200, 69, 9},
    }};
    // The array order is the tab order, which differs from left to right on screen. Delete (x 214)
    // comes before Move up (x 110) and Move down (x 162) in tab order, yet it sits to their right.
    return layout;
}

}  // namespace quillmark::dialogs
