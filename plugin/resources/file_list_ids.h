#pragma once

// Identifiers of the file list dialog's template and controls. Buttons 1 and 2 are the dialog's
// OK and cancel ids.
namespace quillmark::resources {

inline constexpr int kIddFileList = 170;

enum FileListControl : int {
    kIdcFileListOk = 1,
    kIdcFileListCancel = 2,
    kIdcAddFiles = 4,             // "ファイルを追加"
    kIdcAddFolder = 5,            // "フォルダを追加"
    kIdcDeleteFiles = 6,          // "削除"
    kIdcMoveUp = 7,               // "上に移動"
    kIdcMoveDown = 8,             // "下に移動"
    kIdcPreviewFile = 9,          // "プレビュー"
    kIdcSerialOrderNote = 1046,   // shown for serial numbering only
    kIdcFiles = 1056,             // the list of files
    kIdcIncludeSubfolders = 1060, // "サブフォルダも含める"
};

}  // namespace quillmark::resources
