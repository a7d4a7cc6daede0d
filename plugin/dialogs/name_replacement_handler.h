#pragma once

namespace quillmark::dialogs {

class CPageNumberingDialog;

// Registers the handler of the page numbering dialog's button "出力文字置換" (1054): it opens the
// name replacement dialog for the page numbering dialog's document, telling it whether the file
// list is in use (the state of 1057).
void addNameReplacementHandler(CPageNumberingDialog& dialog);

// What the button does; the result of the name replacement dialog is of no further concern.
void OnBnClickedNameReplacement(CPageNumberingDialog& dialog);

}  // namespace quillmark::dialogs
