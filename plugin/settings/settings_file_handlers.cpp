#include "settings/settings_file_handlers.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/combo_text_exchange.h"
#include "dialogs/page_numbering_dialog.h"
#include "dialogs/resource_ids.h"
#include "host/path_separator.h"
#include "host/quillmark_pi_app.h"
#include "settings/registry_persistence.h"
#include "settings/settings_file_codec.h"
#include "win/sys/cp932.h"
#include "win/sys/file_system.h"
#include "win/sys/known_folders.h"
#include "win/ui/choosers.h"
#include "win/ui/message_box.h"

namespace quillmark {
namespace {

using win::ui::kChecked;
using win::ui::kUnchecked;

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
    if (!chosen || chosen->empty()) return std::nullopt;
    return chosen->front();
}

// At most the bytes of a whole settings file; none when the file cannot be opened.
std::optional<std::string> readSettingsFileBytes(const std::string& path) {
    win::sys::FileHandle file;
    if (!file.openForReading(path)) return std::nullopt;
    std::string bytes(kSettingsFileSize, '\0');
    bytes.resize(file.read(bytes.data(), bytes.size()));
    file.close();
    return bytes;
}

// Applies the fields of a file to the controls, in file order. A field the file does not hold
// leaves its control as it is.
class FieldApplier {
public:
    explicit FieldApplier(CPageNumberingDialog& dialog) : dialog_(dialog) {}

    // The first entry, then every entry equal to the text: a name the list lacks leaves the
    // first entry selected.
    void selectByText(const std::optional<std::string>& text, int comboId) {
        if (!text || text->empty()) return;
        dialog_.setCurrentSelection(comboId, 0);
        selectEqualItems(dialog_, comboId, *text);
    }
    void editText(const std::optional<std::string>& text, int editId) {
        if (text) dialog_.setItemText(editId, *text);
    }
    void comboText(const std::optional<std::string>& text, int comboId) {
        if (text) writeEditableComboText(dialog_, comboId, *text);
    }
    void color(const std::optional<std::int32_t>& value, std::int32_t& component) {
        if (!value) return;
        component = *value;
        dialog_.invalidate(kIdcColorButton);
    }
    void check(const std::optional<bool>& ticked, int checkBoxId) {
        if (ticked) dialog_.checkButton(checkBoxId, *ticked ? kChecked : kUnchecked);
    }
    void vertical(const std::optional<PosV>& value) {
        if (value) dialog_.checkRadioButton(kIdcHeader, kIdcFooter, *value == PosV::Header ? kIdcHeader : kIdcFooter);
    }
    void horizontal(const std::optional<PosH>& value) {
        if (!value) return;
        const int selected = *value == PosH::Left ? kIdcAlignLeft : *value == PosH::Center ? kIdcAlignCenter : kIdcAlignRight;
        dialog_.checkRadioButton(kIdcAlignLeft, kIdcAlignRight, selected);
    }

private:
    CPageNumberingDialog& dialog_;
};

void applyFields(CPageNumberingDialog& dialog, const SettingsFileFields& f) {
    FieldApplier apply(dialog);
    apply.selectByText(f.font, kIdcFontList);
    apply.editText(f.size, kIdcSize);
    apply.color(f.colorR, dialog.colorButton.red);
    apply.color(f.colorG, dialog.colorButton.green);
    apply.color(f.colorB, dialog.colorButton.blue);
    apply.editText(f.from, kIdcFromPage);
    apply.editText(f.to, kIdcToPage);
    if (f.posType) apply.check(*f.posType == PosType::Optional, kIdcFreePosition);
    apply.vertical(f.posV);
    apply.horizontal(f.posH);
    apply.editText(f.top, kIdcTop);
    apply.editText(f.bottom, kIdcBottom);
    apply.editText(f.left, kIdcLeft);
    apply.editText(f.right, kIdcRight);
    apply.editText(f.posLeft, kIdcPosLeft);
    apply.editText(f.posTop, kIdcPosTop);
    apply.check(f.rotate, kIdcRotate);
    apply.check(f.spread, kIdcSpread);
    // The position controls follow the loaded free-position setting and radio buttons.
    dialog.applyFreePositionRule();
    apply.editText(f.start, kIdcStart);
    apply.editText(f.total, kIdcTotal);
    apply.selectByText(f.pageType, kIdcPageType);
    apply.comboText(f.format, kIdcFormat);
    apply.comboText(f.dateFormat, kIdcDateFormat);
    dialog.refreshDateSample();
    apply.check(f.backup, kIdcBackup);
}

}  // namespace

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
    if (!dialog.validate(checked)) return;
    saveSettingsToRegistry(dialog);

    const std::optional<std::string> path = chooseFileToSave(dialog);
    if (!path) return;
    // Refusing to overwrite stops here; the registry keeps what was just stored.
    if (win::sys::fileExists(*path) && !overwriteConfirmed(dialog, *path)) return;

    const SettingsFilePath parts = splitSettingsFilePath(*path);
    showSettingsFileName(dialog, parts.baseName);

    win::sys::FileHandle file;
    if (!file.createForWriting(*path)) {
        showError(dialog, kCannotSave);
        return;
    }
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

    const std::optional<std::string> bytes = readSettingsFileBytes(*path);
    if (!bytes) {
        showError(dialog, kCannotRead);
        return;
    }
    const std::optional<SettingsFileFields> fields = decodeSettingsFile(*bytes);
    if (!fields) {
        showError(dialog, kNotSettingsFile);  // the dialog stays as it was
        return;
    }

    showSettingsFileName(dialog, parts.baseName);
    theApp().settingsFileLocation = *path;
    theApp().settingsFileName = parts.baseName;
    applyFields(dialog, *fields);
}

void addSettingsFileHandlers(CPageNumberingDialog& dialog) {
    dialog.on(kIdcSaveSettingsFile, win::ui::ControlEvent::Clicked, [&dialog] { saveSettingsFile(dialog); });
    dialog.on(kIdcLoadSettingsFile, win::ui::ControlEvent::Clicked, [&dialog] { loadSettingsFile(dialog); });
}

}  // namespace quillmark
