#pragma once

// The page numbering dialog's button 1027 "参照入力": a page range picked from the page size list.
namespace quillmark::dialogs {

class CPageNumberingDialog;

// Registers the handler of button 1027 with `dialog`'s message map.
void addPageRangeHandler(CPageNumberingDialog& dialog);

// The handler: opens the page size list in pick mode for the dialog's document; a row picked
// with OK becomes the first page (1006) and the last page (1008), whether or not 1008 is enabled.
// Cancel changes nothing.
void OnBnClickedPageRangeList(CPageNumberingDialog& dialog);

}  // namespace quillmark::dialogs
