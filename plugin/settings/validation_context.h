#pragma once

#include <functional>
#include <optional>
#include <string>

#include "settings/file_list.h"

// What settings validation reads and does besides the record itself: the open document's page
// count, the file list, the font list of the dialog, and the means to tell the user and to move
// the focus to the control to correct.
namespace quillmark::settings {

struct ValidationContext {
    // Page count of the document the dialog was opened for (asked of the host each time).
    std::function<int()> documentPageCount;
    // The file list whose recorded page counts bound `from` when several files are numbered.
    const FileList* fileList = nullptr;
    // The font name of the first font list entry whose text equals the shown font, letter case
    // ignored, trimmed; nothing when no entry matches.
    std::function<std::optional<std::string>(const std::string& shownFont)> fontNameOf;
    // An information message owned by the dialog (title "Quillmark").
    std::function<void(const std::string& text)> showDialogMessage;
    // An information message owned by the host's main window (title "Quillmark").
    std::function<void(const std::string& text)> showMainWindowMessage;
    // Gives a control of the dialog the keyboard focus.
    std::function<void(int controlId)> focusControl;
};

}  // namespace quillmark::settings
