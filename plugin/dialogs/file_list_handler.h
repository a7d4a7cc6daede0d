#pragma once

// The page numbering dialog's button 3 opens the file list dialog.
namespace quillmark::dialogs {

class CPageNumberingDialog;

// Registers the handler of button 3: the file list dialog for serial numbering when radio 1061
// is selected, for batch numbering otherwise, shown modally over the page numbering dialog. Its
// result is ignored and the page numbering dialog's values are neither read nor written.
void addFileListHandler(CPageNumberingDialog& dialog);

}  // namespace quillmark::dialogs
