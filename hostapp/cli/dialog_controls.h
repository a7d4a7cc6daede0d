#pragma once

// What the scripted user knows of the plug-in's dialogs: their template ids, the ids of the
// controls it types into and clicks, and the names of the plug-in's menu items. These are
// the dialogs' public face (a person sees the same controls); the host never includes the
// plug-in's headers.
namespace hostapp::cli::controls {

inline constexpr char kMenuPageNumbering[] = "VARN:QMK_MenuPageNumbering";
inline constexpr char kMenuPageSizeList[] = "VARN:QMK_MenuPageSizeList";

// The page numbering dialog.
inline constexpr int kPageNumberingDialog = 106;
inline constexpr int kExecute = 1;
inline constexpr int kClose = 2;
inline constexpr int kFileListButton = 3;
inline constexpr int kSaveSettingsFile = 4;
inline constexpr int kLoadSettingsFile = 5;
inline constexpr int kFontList = 1000;
inline constexpr int kSize = 1001;
inline constexpr int kPosLeft = 1002;
inline constexpr int kPosTop = 1003;
inline constexpr int kStart = 1004;
inline constexpr int kTotal = 1005;
inline constexpr int kFromPage = 1006;
inline constexpr int kToPage = 1008;
inline constexpr int kPageType = 1012;
inline constexpr int kColorButton = 1013;
inline constexpr int kHeader = 1016;
inline constexpr int kFooter = 1017;
inline constexpr int kAlignLeft = 1018;
inline constexpr int kAlignCenter = 1019;
inline constexpr int kAlignRight = 1020;
inline constexpr int kFreePosition = 1021;
inline constexpr int kTop = 1022;
inline constexpr int kBottom = 1023;
inline constexpr int kLeft = 1024;
inline constexpr int kRight = 1025;
inline constexpr int kRotate = 1026;
inline constexpr int kDateFormat = 1028;
inline constexpr int kFormat = 1032;
inline constexpr int kBackup = 1033;
inline constexpr int kSpread = 1040;
inline constexpr int kDatePicker = 1048;
inline constexpr int kPreview = 1052;
inline constexpr int kNameReplacement = 1054;
inline constexpr int kMultiFile = 1057;
inline constexpr int kSubset = 1059;
inline constexpr int kSerial = 1061;
inline constexpr int kBatch = 1062;
inline constexpr int kProgress = 1067;
inline constexpr int kReplaceNames = 1080;

// The file list dialog.
inline constexpr int kFileListDialog = 170;
inline constexpr int kAddFiles = 4;

// The name replacement dialog.
inline constexpr int kNameReplacementDialog = 174;
inline constexpr int kSearchPattern = 1073;
inline constexpr int kReplacementPattern = 1074;
inline constexpr int kReplaceMode = 1075;
inline constexpr int kReplace = 1076;
inline constexpr int kCheckAll = 1081;

// The page size list dialog.
inline constexpr int kPageSizeListDialog = 109;
inline constexpr int kPageSizeList = 1015;

// Dialog buttons shared by all templates.
inline constexpr int kOk = 1;

}  // namespace hostapp::cli::controls
