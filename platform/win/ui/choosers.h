#pragma once

#include <optional>
#include <string>
#include <vector>

#include "win/export.h"
#include "win/ui/color.h"
#include "win/ui/message_box.h"

// The system's common choosers: colour, file open, file save, folder. They are shown by the
// installed backend; without one they answer cancel. Paths are code page 932.
namespace win::ui {

struct ColorChooserRequest {
    WindowHandle owner = nullptr;
    Rgb initial;
};

// One entry of a file filter: its label and its patterns ("*.pdf", or "*.txt;*.log").
struct FileFilter {
    std::string label;
    std::string pattern;
    friend bool operator==(const FileFilter&, const FileFilter&) = default;
};

// Splits a filter as the file dialogs of MFC take it, "label|pattern|label|pattern||".
QMWIN_API std::vector<FileFilter> parseFileFilter(const std::string& filter);

struct FileOpenRequest {
    WindowHandle owner = nullptr;
    std::string title;
    std::string initialFolder;
    std::string initialFile;
    std::string filter;            // "label|pattern|...||"
    std::string defaultExtension;  // without the dot
    bool multipleSelection = false;
    bool mustExist = true;
    bool hideReadOnly = true;
};

struct FileSaveRequest {
    WindowHandle owner = nullptr;
    std::string title;
    std::string initialPath;  // folder and proposed name
    std::string filter;
    std::string defaultExtension;
    bool overwritePrompt = false;
};

struct FolderChooserRequest {
    WindowHandle owner = nullptr;
    std::string caption;        // the chooser window's caption
    std::string text;           // the text above the folder tree
    std::string initialFolder;  // selected when the chooser opens
    bool statusLine = true;     // shows the selected folder's path
};

// The chosen colour, or nothing when the user cancelled.
QMWIN_API std::optional<Rgb> chooseColor(const ColorChooserRequest& request);
// The chosen files' full paths in the order the chooser reports them, or nothing.
QMWIN_API std::optional<std::vector<std::string>> chooseFilesToOpen(const FileOpenRequest& request);
QMWIN_API std::optional<std::string> chooseFileToSave(const FileSaveRequest& request);
QMWIN_API std::optional<std::string> chooseFolder(const FolderChooserRequest& request);

}  // namespace win::ui
