/*
 * Handles the page numbering dialog's save and load buttons for settings files. Saving takes the
 * shown settings, validates a copy, stores the controls in the registry, asks for a path and an
 * overwrite answer, and then writes the encoded bytes. Loading asks for a file, reads at most one
 * settings file's worth of bytes and decodes them before it changes anything. Both paths show the
 * chosen base name in edit 1053 and record the file in the application object, which the save
 * chooser later starts from. addSettingsFileHandlers must run before the buttons reach these
 * handlers.
 */
#include "dialogs/settings_file_handlers.h"

#include <optional>
#include <string>
#include <vector>

#include "dialogs/page_numbering_dialog.h"
#include "resources/resource_ids.h"
#include "resources/path_separator.h"
#include "host/quillmark_pi_app.h"
#include "dialogs/registry_exchange.h"
#include "settings/registry_persistence.h"
#include "settings/settings_file_codec.h"
#include "dialogs/stored_controls.h"
#include "win/sys/cp932.h"
#include "win/sys/file_system.h"
#include "win/sys/known_folders.h"
#include "win/ui/choosers.h"
#include "win/ui/message_box.h"

namespace quillmark::dialogs {

using namespace quillmark::resources;
using namespace quillmark::settings;
using namespace quillmark::host;

namespace {

constexpr char kMessageTitle[] = "Quillmark";
constexpr char kFileFilter[] = "(*.dat)|*.dat||";
constexpr char kDefaultExtension[] = "dat";
constexpr char kOpenTitle[] = "設定ファイルを選択";
constexpr char kOverwriteQuestion[] = " は既に存在します。\n上書きしますか?";
constexpr char kCannotSave[] = "ファイルに保存できません。";
constexpr char kCannotRead[] = "ファイルを読込できませんでした。";
constexpr char kNotSettingsFile[] = "ページナンバリングで保存したファイルではありません。";

void showError(CPageNumberingDialog& dialog, const std::string& text) {
    dialog.messageBox(text, kMessageTitle, win::ui::kMbOk | win::ui::kMbIconError);
}

// The user's documents folder as the place a chooser starts in.
std::string documentsFolderToStartIn() { return win::sys::documentsFolder() + kPathSeparator; }

// Edit 1053 names the file, and the focus goes there so that the user sees it.
void showSettingsFileName(CPageNumberingDialog& dialog, const std::string& baseName) {
    dialog.values.settingsFileName = baseName;
    dialog.setItemText(kIdcSettingsFileName, baseName);
    dialog.setFocus(kIdcSettingsFileName);
}

// ---- Saving ----------------------------------------------------------------------------------

std::optional<std::string> chooseFileToSave(CPageNumberingDialog& dialog) {
    win::ui::FileSaveRequest request;
    request.owner = dialog.handle();
    // While a settings file is named, the chooser starts where it was saved or loaded.
    request.initialPath = dialog.itemText(kIdcSettingsFileName).empty() ? documentsFolderToStartIn()
                                                                        : theApp().settingsFileLocation;
    request.filter = kFileFilter;
    request.defaultExtension = kDefaultExtension;
    return win::ui::chooseFileToSave(request);
}

// Any answer other than Yes counts as refusing.
bool overwriteConfirmed(CPageNumberingDialog& dialog, const std::string& path) {
    return dialog.messageBox(path + kOverwriteQuestion, kMessageTitle,
                                     win::ui::kMbYesNo | win::ui::kMbIconWarning) == win::ui::kIdYes;
}

// The settings as the controls show them; the colour as the button holds it, which a loaded
// file may have set outside 0..255.
NumberingSettings shownSettings(CPageNumberingDialog& dialog) {
    NumberingSettings shown = dialog.readSettings();
    shown.colorR = dialog.colorButton.red;
    shown.colorG = dialog.colorButton.green;
    shown.colorB = dialog.colorButton.blue;
    return shown;
}

// ---- Loading ---------------------------------------------------------------------------------

std::optional<std::string> chooseFileToLoad(CPageNumberingDialog& dialog) {
    win::ui::FileOpenRequest request;
    request.owner = dialog.handle();
    request.title = kOpenTitle;
    request.initialFolder = documentsFolderToStartIn();
    request.filter = kFileFilter;
    request.defaultExtension = kDefaultExtension;
    request.mustExist = true;
    const std::optional<std::vector<std::string>> chosen = win::ui::chooseFilesToOpen(request);
    // A cancelled chooser or an empty result gives nothing; when several names come back, only the
    // first is used.
    if (!chosen || chosen->empty()) return std::nullopt;
    return chosen->front();
}

// At most the bytes of a whole settings file; none when the file cannot be opened.
std::optional<std::string> readSettingsFileBytes(const std::string& path) {
    win::sys::FileHandle file;
    if (!file.openForReading(path)) return std::nullopt;
    // The buffer holds one settings file's size, so a shorter file yields fewer bytes and anything
    // beyond that size is not read; decodeSettingsFile judges the result.
    std::string bytes(kSettingsFileSize, '\0');
    bytes.resize(file.read(bytes.data(), bytes.size()));
    file.close();
    return bytes;
}

}  // namespace

// Example: for dir, separator, page.v2.dat, the folder is dir with its separator and the base name
// is page.v2, because only the last dot counts. With no dot the whole name stays, since substr up
// to npos keeps everything, and with no separator the folder is empty.
SettingsFilePath splitSettingsFilePath(std::string_view path) {
    const std::size_t separator = win::sys::cp932FindLastChar(path, kPathSeparator);
    const std::size_t nameStart = separator == std::string_view::npos ? 0 : separator + 1;
    const std::string_view name = path.substr(nameStart);
    const std::size_t dot = win::sys::cp932FindLastChar(name, '.');
    return {std::string(path.substr(0, nameStart)), std::string(name.substr(0, dot))};
}

void saveSettingsFile(CPageNumberingDialog& dialog) {
    const NumberingSettings shown = shownSettings(dialog);
    NumberingSettings checked = shown;
    // validate works on a copy, so whatever it adjusts never reaches the file; when it fails,
    // nothing is stored or written.
    if (!dialog.validate(checked)) return;
    // The registry is written before any file is chosen, so cancelling the chooser still leaves
    // the settings stored there.
    saveSettingsToRegistry(dialog);

    const std::optional<std::string> path = chooseFileToSave(dialog);
    if (!path) return;
    // Refusing to overwrite stops here; the registry keeps what was just stored.
    if (win::sys::fileExists(*path) && !overwriteConfirmed(dialog, *path)) return;

    const SettingsFilePath parts = splitSettingsFilePath(*path);
    // The name is shown before the file is created, so it stays in edit 1053 even when creation
    // fails.
    showSettingsFileName(dialog, parts.baseName);

    win::sys::FileHandle file;
    if (!file.createForWriting(*path)) {
        showError(dialog, kCannotSave);
        return;
    }
    // Only a file that could be created is remembered, and its folder keeps the trailing
    // separator.
    theApp().settingsFileLocation = parts.folder;
    theApp().settingsFileName = parts.baseName;

    const std::string bytes = encodeSettingsFile(shown);
    const bool written = file.write(bytes.data(), bytes.size()) == bytes.size();
    // A file that did not take all of its bytes is no settings file; the user must know.
    if (!file.close() || !written) showError(dialog, kCannotSave);
}

void loadSettingsFile(CPageNumberingDialog& dialog) {
    const std::optional<std::string> path = chooseFileToLoad(dialog);
    if (!path) return;
    const SettingsFilePath parts = splitSettingsFilePath(*path);

    // Nothing in the dialog or the application object changes until the bytes decode as a settings
    // file.
    const std::optional<std::string> bytes = readSettingsFileBytes(*path);
    if (!bytes) {
        showError(dialog, kCannotRead);
        return;
    }
    const std::optional<StoredFields> fields = decodeSettingsFile(*bytes);
    if (!fields) {
        showError(dialog, kNotSettingsFile);  // the dialog stays as it was
        return;
    }

    showSettingsFileName(dialog, parts.baseName);
    theApp().settingsFileLocation = *path;
    theApp().settingsFileName = parts.baseName;
    // SelectsFirstEntry makes a non-empty list text select entry 0 before the matching items are
    // selected.
    showStoredFields(dialog, *fields, MissingListEntry::SelectsFirstEntry);
}

void addSettingsFileHandlers(CPageNumberingDialog& dialog) {
    // The handlers hold a reference to the dialog and are only usable while it exists.
    dialog.on(kIdcSaveSettingsFile, win::ui::ControlEvent::Clicked, [&dialog] { saveSettingsFile(dialog); });
    dialog.on(kIdcLoadSettingsFile, win::ui::ControlEvent::Clicked, [&dialog] { loadSettingsFile(dialog); });
}

}  // namespace quillmark::dialogs
