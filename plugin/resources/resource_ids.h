#pragma once

// Identifiers of the plug-in's dialog templates and of the controls of the page numbering
// dialog, as its template numbers them. Buttons 1 and 2 are the dialog's OK and cancel ids.
namespace quillmark::resources {

// Dialog templates.
inline constexpr int kIddPageNumbering = 106;

// Controls of the page numbering dialog (template 106).
enum PageNumberingControl : int {
    kIdcExecute = 1,           // "実行": the numbering run
    kIdcClose = 2,             // "閉じる"
    kIdcFileList = 3,          // "通し番号" / "一括ナンバリング": the file list dialog
    kIdcSaveSettingsFile = 4,  // "ファイル保存"
    kIdcLoadSettingsFile = 5,  // "ファイル読込"
    kIdcFontList = 1000,
    kIdcSize = 1001,
    kIdcPosLeft = 1002,
    kIdcPosTop = 1003,
    kIdcStart = 1004,
    kIdcTotal = 1005,
    kIdcFromPage = 1006,
    kIdcToPage = 1008,
    kIdcPageType = 1012,
    kIdcColorButton = 1013,
    kIdcHeader = 1016,
    kIdcFooter = 1017,
    kIdcAlignLeft = 1018,
    kIdcAlignCenter = 1019,
    kIdcAlignRight = 1020,
    kIdcFreePosition = 1021,
    kIdcTop = 1022,
    kIdcBottom = 1023,
    kIdcLeft = 1024,
    kIdcRight = 1025,
    kIdcRotate = 1026,
    kIdcPageRangeList = 1027,  // "参照入力": the page size list
    kIdcDateFormat = 1028,
    kIdcDateFormatHelp = 1029,
    kIdcDateSample = 1030,
    kIdcDateSampleButton = 1031,
    kIdcFormat = 1032,
    kIdcBackup = 1033,
    kIdcSpread = 1040,
    kIdcDatePicker = 1048,
    kIdcPreview = 1052,          // "出力文字表示"
    kIdcSettingsFileName = 1053,
    kIdcNameReplacement = 1054,  // "出力文字置換"
    kIdcMultiFile = 1057,
    kIdcSubset = 1059,
    kIdcSerial = 1061,
    kIdcBatch = 1062,
    kIdcProgress = 1067,
    kIdcReplaceNames = 1080,
};

}  // namespace quillmark::resources
