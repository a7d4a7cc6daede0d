/*
 * Helpers for tests that drive the page numbering dialog through a scripted user. run builds the
 * dialog, lets the test queue steps for its resource, and shows it modally over the host's main
 * window. It then checks that the font list was emptied and that the expected number of steps was
 * refused. The other helpers turn control states and message boxes into text, read and write
 * settings values in the registry, and pick a font entry by name from inside the script.
 */
#include "integration/support/scripted_numbering_dialog.h"

#include "dialogs/resource_ids.h"
#include "settings/registry_persistence.h"
#include "stamp/font_list.h"
#include "win/sys/cp932.h"
#include "win/sys/registry.h"

namespace quillmark::testing {

std::vector<std::string> controlSnapshot(const CPageNumberingDialog& dialog) {
    std::vector<std::string> lines;
    for (const win::ui::ControlState& control : dialog.controls()) {
        // Controls without a positive id are left out; the colour button's colour comes last, on
        // its own line.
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

void ScriptedNumberingDialogTest::run(hostsdk::Document document,
                                      const std::function<void(win::ui::Script&, CPageNumberingDialog&)>& steps,
                                      std::size_t refusedSteps) {
    CPageNumberingDialog dialog(document);
    // The steps must be queued before doModal, which does not return until the dialog has closed.
    steps(ui.script().in(kIddPageNumbering), dialog);
    dialog.doModal(rig.tables().mainWindow);
    EXPECT_EQ(dialog.itemCount(kIdcFontList), 0) << "the font list goes with the window";
    EXPECT_EQ(ui.failures().size(), refusedSteps) << ui.transcript().text();
    // Clearing the script keeps unused steps from reaching a later dialog in the same test.
    ui.script().clear();
}

std::vector<std::string> ScriptedNumberingDialogTest::messages() const {
    std::vector<std::string> lines;
    for (const win::ui::TranscriptEntry& entry : messageBoxes()) {
        lines.push_back("[" + entry.icon + "] " + entry.title + " " + entry.owner + " " + entry.buttons + ": " +
                        entry.text);
    }
    return lines;
}

void ScriptedNumberingDialogTest::storeText(const std::string& name, const std::string& text) {
    win::sys::RegKey key;
    ASSERT_EQ(win::sys::regCreateKeyEx(win::sys::kHkeyLocalMachine, kSettingsRegistryKey, &key), 0);
    // The size passed includes the terminating null of the string.
    win::sys::regSetValueEx(key, name, win::sys::kRegSz, text.c_str(), static_cast<std::uint32_t>(text.size() + 1));
    win::sys::regCloseKey(key);
}

std::optional<std::string> ScriptedNumberingDialogTest::storedText(const std::string& name) {
    win::sys::RegKey key;
    if (win::sys::regOpenKeyEx(win::sys::kHkeyLocalMachine, kSettingsRegistryKey, win::sys::RegAccess::Read, &key) !=
        win::sys::kRegSuccess) {
        return std::nullopt;
    }
    std::optional<std::string> text;
    std::uint32_t size = 0;
    // The first query only learns the size; the second fills a buffer of that size, and the text
    // is cut at the first null.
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
    for (int i = 0; i < dialog.itemCount(kIdcFontList); ++i) {
        // The first matching entry wins; -1 means no entry names the font.
        if (fontNameOfEntry(dialog, kIdcFontList, i) == fontName) return i;
    }
    return -1;
}

void ScriptedNumberingDialogTest::chooseFont(win::ui::Script& script, CPageNumberingDialog& dialog,
                                             const std::string& fontName) {
    // The lookup runs inside the script, once the dialog is up and its font list is filled.
    // fontName is captured by value because the step runs after chooseFont has returned.
    script.inspect([&dialog, fontName](win::ui::Dialog&) {
        const int entry = fontEntry(dialog, fontName);
        ASSERT_GE(entry, 0) << fontName << " is installed";
        dialog.setCurrentSelection(kIdcFontList, entry);
    });
}

}  // namespace quillmark::testing
