/*
 * Builds the page numbering dialog's layout as one template: the caption, the size in dialog
 * units, the font, and every control with its id, kind, caption, position and style flags. The
 * order of the list is the tab order. Controls added near its end, such as the date picker beside
 * the date sample, the preview button and the settings file buttons, are therefore reached after
 * Close when tabbing, wherever they sit on screen. Controls without a resource id are the labels
 * and group boxes, which the dialog never addresses by id. The subset list is the only control
 * whose items are given here; every other list starts empty.
 */
#include "dialogs/page_numbering_template.h"

#include "resources/resource_ids.h"

namespace quillmark::dialogs {

using namespace quillmark::resources;

using win::ui::ControlKind;
using win::ui::kNoControlId;
using enum win::ui::ControlStyle;
using enum win::ui::DialogStyle;

// The layout is a function-local static, so it is built once, on the first call, and the language
// guarantees that this initialisation runs only once even if calls overlap. Each kGroupStart flag
// opens a group that runs up to the next flagged control. Header and footer fall in one group, the
// three alignments in the next, and serial and batch in a third. The subset items keep their
// order, so index 0 is all pages, 1 is even pages and 2 is odd pages.
const win::ui::DialogTemplate& pageNumberingTemplate() {
    // Positions are x, y, width, height in dialog units. The subset list brings its items along.
    static const win::ui::DialogTemplate layout{kIddPageNumbering, "ページナンバリング", 415, 346, "MS UI Gothic", 9,
        kPopup | kCaption | kSystemMenu | kModalFrame, {
        {kNoControlId, ControlKind::GroupBox, "フォント設定", 6, 7, 198, 52},
        {kNoControlId, ControlKind::Label, "フォント", 15, 23, 20, 8},
        {kIdcFontList, ControlKind::DropDownList, "", 38, 21, 159, 255, kSorted},
        {kNoControlId, ControlKind::Label, "サイズ", 15, 42, 18, 8},
        {kIdcSize, ControlKind::Edit, "", 38, 40, 25, 12},
        {kNoControlId, ControlKind::Label, "ポイント", 67, 42, 22, 8},
        {kNoControlId, ControlKind::Label, "色", 98, 42, 8, 8},
        {kIdcColorButton, ControlKind::PushButton, "", 109, 39, 25, 14, kOwnerDraw},
        {kNoControlId, ControlKind::GroupBox, "範囲設定", 6, 66, 198, 66},
        {kIdcFromPage, ControlKind::Edit, "", 14, 83, 25, 12},
        {kNoControlId, ControlKind::Label, "枚目から", 42, 85, 25, 8},
        {kIdcToPage, ControlKind::Edit, "", 75, 83, 25, 12},
        {kNoControlId, ControlKind::Label, "枚目まで", 104, 85, 26, 8},
        {kIdcPageRangeList, ControlKind::PushButton, "参照入力", 147, 82, 50, 14},
        {kNoControlId, ControlKind::Label, "※ 開始の指定がない場合、先頭から開始します。", 18, 104, 139, 8},
        {kNoControlId, ControlKind::Label, "※ 終了の指定がない場合、末尾で終了します。", 18, 118, 134, 8},
        {kNoControlId, ControlKind::GroupBox, "位置設定", 212, 7, 196, 125},
        {kIdcHeader, ControlKind::RadioButton, "ヘッダ", 224, 36, 31, 10, kGroupStart},
        {kIdcFooter, ControlKind::RadioButton, "フッタ", 224, 53, 29, 10},
        {kIdcAlignLeft, ControlKind::RadioButton, "左揃え", 224, 76, 33, 10, kGroupStart},
        {kIdcAlignCenter, ControlKind::RadioButton, "中央揃え", 224, 93, 39, 10},
        {kIdcAlignRight, ControlKind::RadioButton, "右揃え", 224, 110, 33, 10},
        {kNoControlId, ControlKind::Label, "用紙の端からの距離", 256, 22, 57, 8},
        {kIdcTop, ControlKind::Edit, "", 262, 36, 25, 12},
        {kNoControlId, ControlKind::Label, "mm", 290, 38, 11, 8},
        {kIdcBottom, ControlKind::Edit, "", 262, 53, 25, 12},
        {kNoControlId, ControlKind::Label, "mm", 289, 55, 11, 8},
        {kIdcLeft, ControlKind::Edit, "", 262, 76, 25, 12},
        {kNoControlId, ControlKind::Label, "mm", 289, 78, 11, 8},
        {kIdcRight, ControlKind::Edit, "", 262, 110, 25, 12},
        {kNoControlId, ControlKind::Label, "mm", 289, 112, 11, 8},
        {kIdcFreePosition, ControlKind::CheckBox, "任意の位置に出力", 323, 20, 65, 10},
        {kNoControlId, ControlKind::Label, "左から", 323, 38, 18, 8},
        {kIdcPosLeft, ControlKind::Edit, "", 345, 36, 25, 12},
        {kNoControlId, ControlKind::Label, "mm", 374, 38, 11, 8},
        {kNoControlId, ControlKind::Label, "上から", 323, 55, 18, 8},
        {kIdcPosTop, ControlKind::Edit, "", 345, 53, 25, 12},
        {kNoControlId, ControlKind::Label, "mm", 374, 55, 11, 8},
        {kIdcRotate, ControlKind::CheckBox, "用紙の回転に対応しない", 323, 76, 80, 10},
        {kIdcSpread, ControlKind::CheckBox, "見開きで出力する", 323, 93, 68, 10},
        {kNoControlId, ControlKind::GroupBox, "ページ番号設定", 6, 138, 248, 87},
        {kNoControlId, ControlKind::Label, "開始ページ番号", 18, 156, 46, 8},
        {kIdcStart, ControlKind::Edit, "", 68, 152, 25, 12},
        {kNoControlId, ControlKind::Label, "※ 指定がない場合、1から開始します。", 101, 156, 107, 8},
        {kNoControlId, ControlKind::Label, "総ページ数", 18, 172, 32, 8},
        {kIdcTotal, ControlKind::Edit, "", 68, 170, 25, 12},
        {kNoControlId, ControlKind::Label, "※ 指定がない場合、文書の総ページ数を使用します。", 101, 172, 149, 8},
        {kNoControlId, ControlKind::Label, "ページ番号数字", 18, 194, 46, 8},
        {kIdcPageType, ControlKind::DropDownList, "", 68, 192, 151, 95},
        {kNoControlId, ControlKind::Label, "※ ローマ数字は4000以降はアラビア数字になります。", 18, 209, 143, 8},
        {kNoControlId, ControlKind::GroupBox, "日付設定", 261, 138, 147, 112},
        {kNoControlId, ControlKind::Label, "日付書式", 269, 154, 28, 8},
        {kIdcDateFormat, ControlKind::DropDownCombo, "", 302, 152, 100, 136},
        {kIdcDateSampleButton, ControlKind::PushButton, "サンプル表示", 269, 169, 50, 14},
        {kIdcDateSample, ControlKind::Edit, "", 320, 170, 72, 12, kReadOnly},
        {kIdcDateFormatHelp, ControlKind::Edit, "", 269, 189, 132, 54, kReadOnly | kMultiLine | kVerticalScroll},
        {kNoControlId, ControlKind::GroupBox, "出力文字列書式設定", 6, 229, 248, 92},
        {kNoControlId, ControlKind::Label, "出力文字列", 18, 247, 35, 8},
        {kIdcFormat, ControlKind::DropDownCombo, "", 58, 244, 189, 86},
        {kNoControlId, ControlKind::Label, "※ %page% をページ番号に、%total% を総ページ数に置換します。", 18, 265, 176, 8},
        {kNoControlId, ControlKind::Label, "※ %date% を日付設定に従い置換します。", 18, 279, 166, 8},
        {kNoControlId, ControlKind::Label, "※ 日本語を含む場合、フォントには日本語を表示できるものを指定してください。", 18, 305, 230, 8},
        {kNoControlId, ControlKind::GroupBox, "バックアップ", 261, 255, 147, 31},
        {kIdcBackup, ControlKind::CheckBox, " バックアップファイルを作成する", 269, 268, 96, 10},
        {kIdcExecute, ControlKind::PushButton, "実行", 307, 327, 50, 14, kDefaultButton},
        {kIdcClose, ControlKind::PushButton, "閉じる", 358, 327, 50, 14},
        {kIdcDatePicker, ControlKind::DateTimePicker, "", 392, 169, 10, 13},
        {kIdcPreview, ControlKind::PushButton, "出力文字表示", 197, 262, 50, 14},
        {kIdcSaveSettingsFile, ControlKind::PushButton, "ファイル保存", 6, 327, 50, 14},
        {kIdcSettingsFileName, ControlKind::Edit, "", 112, 328, 135, 12, kReadOnly},
        {kIdcLoadSettingsFile, ControlKind::PushButton, "ファイル読込", 59, 327, 50, 14},
        {kIdcFileList, ControlKind::PushButton, "通し番号", 352, 301, 50, 14},
        {kIdcMultiFile, ControlKind::CheckBox, "", 269, 304, 8, 9},
        {kIdcSubset, ControlKind::DropDownList, "", 161, 112, 36, 13, 0, {"全頁", "偶数頁", "奇数頁"}},
        {kIdcSerial, ControlKind::RadioButton, "通し番号", 283, 304, 37, 9, kGroupStart},
        {kIdcBatch, ControlKind::RadioButton, "一括", 323, 304, 26, 9},
        {kIdcProgress, ControlKind::Label, "スタティック", 120, 328, 185, 12},
        {kNoControlId, ControlKind::GroupBox, "通し番号 or 一括ナンバリング", 261, 290, 147, 31},
        {kNoControlId, ControlKind::Label, "※ %fname% をファイル名に、%path% をファイルパスに置換します。", 18, 292, 182, 8},
        {kNoControlId, ControlKind::Label, "サブセット", 166, 103, 26, 8},
        {kIdcNameReplacement, ControlKind::PushButton, "出力文字置換", 197, 287, 50, 14},
        {kIdcReplaceNames, ControlKind::CheckBox, "文字置換", 205, 277, 43, 10},
    }};
    // Every call returns this same object, so the reference stays valid until the program ends and
    // callers may keep it. Only 実行 is flagged as the default button, so Enter presses it. The
    // colour button is owner-drawn and has no caption. The date sample, the date format help and
    // the settings file name are read-only edits, so the user cannot type into them.
    return layout;
}

}  // namespace quillmark::dialogs
