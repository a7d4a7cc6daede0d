#pragma once

#include <string>
#include <string_view>

// The page numbering dialog's settings file buttons: "ファイル保存" writes the shown settings to
// a settings file (and to the registry), "ファイル読込" shows the settings of a file in the
// dialog. Edit 1053 and the application object remember the file last saved or loaded.
namespace quillmark::dialogs {

class CPageNumberingDialog;

// The handler of button 4: validates, stores the settings in the registry, asks for a file and
// writes the 1,252 bytes of the shown settings into it.
void saveSettingsFile(CPageNumberingDialog& dialog);

// The handler of button 5: asks for a file, checks its signature and applies every field it
// holds to the dialog's controls, in file order. Nothing is validated or stored.
void loadSettingsFile(CPageNumberingDialog& dialog);

// Registers both handlers with the dialog's message map (buttons 4 and 5).
void addSettingsFileHandlers(CPageNumberingDialog& dialog);

// A path split as the settings file remembers it: the folder with its trailing separator
// ("" when the path has none) and the file name without folder and extension.
struct SettingsFilePath {
    std::string folder;
    std::string baseName;

    bool operator==(const SettingsFilePath&) const = default;
};
SettingsFilePath splitSettingsFilePath(std::string_view path);

}  // namespace quillmark::dialogs
