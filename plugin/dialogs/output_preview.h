#pragma once

// The page numbering dialog's "出力文字表示" button: the text the first page of the range would
// receive, composed as the numbering run composes it and shown in a message box. Nothing is
// stamped and nothing is stored.
namespace quillmark::dialogs {

class CPageNumberingDialog;

// The method named in the error report when the document's file name cannot be read.
inline constexpr char kOutputPreviewMethod[] = "CPageNumberingDialog::showOutputPreview";

// The handler of button 1052: validates the shown settings, then shows the first page's text.
void showOutputPreview(CPageNumberingDialog& dialog);

// Registers the handler with the dialog's message map (button 1052).
void addOutputPreviewHandler(CPageNumberingDialog& dialog);

}  // namespace quillmark::dialogs
