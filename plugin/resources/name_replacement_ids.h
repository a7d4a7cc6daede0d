#pragma once

// Identifiers of the name replacement dialog: its template, its controls as the template numbers
// them, and the string table entries of its list headings. Buttons 1 and 2 are OK and cancel.
namespace quillmark::resources {

inline constexpr int kIddNameReplacement = 174;

// Controls of the name replacement dialog (template 174).
enum NameReplacementControl : int {
    kIdcNameRows = 1056,            // the rows: name before, name after, check mark
    kIdcSearchPattern = 1073,       // "検索パターン："
    kIdcReplacementPattern = 1074,  // "置換パターン："
    kIdcReplacementMode = 1075,     // "%fname% 置換" / "%path% 置換"
    kIdcReplace = 1076,             // "置換"
    kIdcPromote = 1078,             // "置換後から前へ"
    kIdcCheckRows = 1081,           // "全選択・範囲選択"
    kIdcCorrect = 1082,             // "文字修正"
    kIdcCorrection = 1083,          // the text "文字修正" puts into the selected row
};

// Headings of the two columns of the rows.
inline constexpr int kStrNameBeforeHeading = 177;
inline constexpr int kStrNameAfterHeading = 178;

}  // namespace quillmark::resources
