#include "integration/support/scripted_numbering_dialog.h"

#include <cstdlib>
#include <filesystem>

#include "compose/name_replacement_table.h"
#include "compose/output_preview.h"
#include "host/quillmark_pi_app.h"
#include "settings/registry_persistence.h"
#include "settings/settings_file_handlers.h"
#include "stamp/font_list.h"
#include "win/sys/cp932.h"
#include "win/sys/registry.h"

namespace quillmark::testing {

std::optional<std::vector<std::string>> ChooserRecordingBackend::chooseFilesToOpen(
    const win::ui::FileOpenRequest& request) {
    openRequests.push_back(request);
    return ScriptedBackend::chooseFilesToOpen(request);
}

std::optional<std::string> ChooserRecordingBackend::chooseFileToSave(const win::ui::FileSaveRequest& request) {
    saveRequests.push_back(request);
    return ScriptedBackend::chooseFileToSave(request);
}

std::vector<std::string> controlSnapshot(const CPageNumberingDialog& dialog) {
    std::vector<std::string> lines;
    for (const win::ui::ControlState& control : dialog.controls()) {
        if (control.id() <= 0) continue;
        std::string line = std::to_string(control.id()) + " \"" + win::sys::cp932ToUtf8(control.text) + "\"";
        line += control.enabled ? " enabled" : " disabled";
        line += control.visible ? " visible" : " hidden";
        line += " check " + std::to_string(control.check) + " selection " + std::to_string(control.selection);
        if (control.date) line += " date " + std::to_string(*control.date);
        lines.push_back(line);
    }
    lines.push_back("colour " + std::to_string(dialog.colorButton.red) + "," + std::to_string(dialog.colorButton.green) +
                    "," + std::to_string(dialog.colorButton.blue));
    return lines;
}

ScriptedNumberingDialogTest::ScriptedNumberingDialogTest() {
    documentsFolder = dir.file("Documents");
    std::filesystem::create_directory(documentsFolder);
    CQuillmarkPIApp& app = theApp();
    app.settingsFileName.clear();
    app.settingsFileLocation.clear();
    app.fileList.fileCount = 0;
    app.nameReplacementTable = NameReplacementTable{};
}

ScriptedNumberingDialogTest::~ScriptedNumberingDialogTest() {
    for (hostsdk::Document document : opened_) rig.close(document);
    CQuillmarkPIApp& app = theApp();
    app.settingsFileName.clear();
    app.settingsFileLocation.clear();
    app.fileList.fileCount = 0;
    app.nameReplacementTable = NameReplacementTable{};
}

hostsdk::Document ScriptedNumberingDialogTest::openDocument(int pages, const std::string& name) {
    documentPath = dir.file(name);
    writePdf(documentPath, std::vector<PageSpec>(static_cast<std::size_t>(pages)));
    opened_.push_back(rig.open(documentPath));
    return opened_.back();
}

void ScriptedNumberingDialogTest::run(hostsdk::Document document,
                                      const std::function<void(win::ui::Script&, CPageNumberingDialog&)>& steps,
                                      std::size_t refusedSteps) {
    CPageNumberingDialog dialog(document);
    steps(ui.script().in(106), dialog);
    dialog.doModal(rig.tables().mainWindow);
    EXPECT_EQ(ui.failures().size(), refusedSteps) << ui.transcript().text();
    ui.script().clear();
}

std::vector<std::string> ScriptedNumberingDialogTest::messages() const {
    std::vector<std::string> lines;
    for (const win::ui::TranscriptEntry& entry : ui.transcript().entriesOf(win::ui::TranscriptEntry::Kind::MessageBox)) {
        lines.push_back("[" + entry.icon + "] " + entry.title + " " + entry.owner + " " + entry.buttons + ": " +
                        entry.text);
    }
    return lines;
}

std::optional<std::string> ScriptedNumberingDialogTest::storedText(const std::string& name) {
    win::sys::RegKey key;
    if (win::sys::regOpenKeyEx(win::sys::kHkeyLocalMachine, kSettingsRegistryKey, win::sys::RegAccess::Read, &key) !=
        win::sys::kRegSuccess) {
        return std::nullopt;
    }
    std::optional<std::string> text;
    std::uint32_t size = 0;
    if (win::sys::regQueryValueEx(key, name, nullptr, nullptr, &size) == win::sys::kRegSuccess && size > 0) {
        std::string data(size, '\0');
        if (win::sys::regQueryValueEx(key, name, nullptr, data.data(), &size) == win::sys::kRegSuccess) {
            text = data.substr(0, data.find('\0'));
        }
    }
    win::sys::regCloseKey(key);
    return text;
}

int ScriptedNumberingDialogTest::fontEntry(const CPageNumberingDialog& dialog, const std::string& fontName) {
    for (int i = 0; i < dialog.itemCount(1000); ++i) {
        if (fontNameOfEntry(dialog, 1000, i) == fontName) return i;
    }
    return -1;
}

void ScriptedNumberingDialogTest::chooseFont(win::ui::Script& script, CPageNumberingDialog& dialog,
                                             const std::string& fontName) {
    script.inspect([&dialog, fontName](win::ui::Dialog&) {
        const int entry = fontEntry(dialog, fontName);
        ASSERT_GE(entry, 0) << fontName << " is installed";
        dialog.setCurrentSelection(1000, entry);
    });
}

}  // namespace quillmark::testing
