#pragma once

// Identifiers of the page size list dialog (template 109), its controls and the string table
// entries of its column headings.
namespace quillmark::resources {

inline constexpr int kIddPageSizeList = 109;

enum PageSizeListControl : int {
    kIdcPageSizeOk = 1,       // "OK"
    kIdcPageSizeList = 1015,  // the list of page size groups
};

// Column headings, in the string table.
enum PageSizeListString : int {
    kStrPageSizeFirstPage = 110,  // "開始ページ"
    kStrPageSizeLastPage = 111,   // "終了ページ"
    kStrPageSizeHeight = 112,     // "高さ"
    kStrPageSizeWidth = 113,      // "幅"
    kStrPageSizeRotation = 114,   // "回転"
};

}  // namespace quillmark::resources
