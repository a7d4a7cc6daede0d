#pragma once

#include <string>

// The preview of a listed file: a top-level window of the plug-in's own in which the host shows
// the file read-only. Each window owns the view the host made in it and closes that view when it
// is destroyed; it lives until the user closes it, independently of the dialogs.
namespace quillmark::dialogs {

// The window class of preview windows, registered once for the program's module.
inline constexpr char kPreviewWindowClass[] = "ExternalWindow";
inline constexpr char kPreviewWindowCaption[] = "PDFViewer";

// Opens the file (code page 932 path) in a new preview window. Reports nothing: when the window
// or the view cannot be made, no preview appears.
void previewFile(const std::string& path);

}  // namespace quillmark::dialogs
