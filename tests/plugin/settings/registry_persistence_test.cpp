/*
 * Tests saveSettingsToRegistry and loadSettingsFromRegistry against a page numbering dialog, using
 * a registry kept as files in the folder named by QUILLMARK_REGISTRY_DIR. prepare puts a dialog in
 * its pre-load state, and changeEverything gives it settings that differ everywhere. snapshot
 * renders every control so two dialogs can be compared whole. The fixture's store helpers write
 * raw values so a load can be fed exact bytes and types, and stored reads back what a save wrote.
 * Each dialog is prepared before loading, because a load changes only the controls whose stored
 * values it accepts.
 */
#include "settings/registry_persistence.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compose/date_presets.h"
#include "compose/render_date.h"
#include "compose/template_presets.h"
#include "dialogs/page_numbering_dialog.h"
#include "dialogs/resource_ids.h"
#include "settings/number_style.h"
#include "support/scoped_environment.h"
#include "support/temp_dir.h"
#include "win/sys/registry.h"

namespace quillmark {
namespace {

namespace fs = std::filesystem;
using win::ui::kChecked;
using win::ui::kUnchecked;

// The dialog as its opening sequence leaves it before stored settings are applied: a font
// list, the number styles, the presets and the built-in defaults of a 10-page document.
void prepare(CPageNumberingDialog& dialog) {
    // Century is added twice so a stored name that matches two items can be tested; the indices
    // the tests expect come from the list's own ordering, not from the order of these calls.
    for (const char* font : {"Arial", "Arial Black", "IPAexゴシック", "Century", "Century"}) {
        dialog.addString(kIdcFontList, font);
    }
    // Styles go in kNumberStyles order, so selection 0 is Arabic and 6 is RomanLower.
    for (NumberStyle style : kNumberStyles) dialog.addString(kIdcPageType, numberStyleText(style));
    for (std::string_view preset : kTemplatePresets) dialog.addString(kIdcFormat, std::string(preset));
    for (std::string_view preset : datePresets()) dialog.addString(kIdcDateFormat, std::string(preset));
    // The values defaultSettings gives a 10-page document, set on the dialog's value store before
    // writeControls copies them into the controls.
    auto& v = dialog.values;
    v.size = "12";
    v.from = "1";
    v.to = "10";
    v.start = "1";
    v.total = "10";
    v.top = v.bottom = v.posLeft = v.posTop = "10";
    v.left = v.right = "15";
    v.pageType = numberStyleText(NumberStyle::Arabic);
    v.format = "%page%";
    v.dateFormat = "yyyy/mm/dd";
    v.backup = kChecked;
    dialog.checkRadioButton(kIdcHeader, kIdcFooter, kIdcHeader);
    dialog.checkRadioButton(kIdcAlignLeft, kIdcAlignRight, kIdcAlignLeft);
    dialog.writeControls();
    // Sets which position fields are enabled from the free position check and the radios; snapshot
    // records the result.
    dialog.applyFreePositionRule();
}

// Every control's state, to compare a dialog before and after.
std::string snapshot(const CPageNumberingDialog& dialog, int except = 0) {
    std::ostringstream out;
    for (const win::ui::ControlState& c : dialog.controls()) {
        // Controls without an id and the one passed as except are skipped; the colour is added
        // after the loop because it lives on colorButton, not in a control.
        if (c.id() == win::ui::kNoControlId || c.id() == except) continue;
        out << c.id() << " text=[" << dialog.itemText(c.id()) << "] check=" << c.check << " sel=" << c.selection
            << " enabled=" << c.enabled << "\n";
    }
    out << "colour " << dialog.colorButton.red << "," << dialog.colorButton.green << "," << dialog.colorButton.blue;
    return out.str();
}

class RegistryPersistence : public ::testing::Test {
protected:
    // Deletes the whole registry folder so the next load starts from an empty store.
    void forgetEverything() { fs::remove_all(base_ / "registry"); }

    // Creates the settings key if needed and writes the bytes unchanged, so tests can store types
    // and sizes that a save never writes.
    static void store(const std::string& name, win::sys::RegType type, const std::string& bytes) {
        win::sys::RegKey key;
        ASSERT_EQ(win::sys::regCreateKeyEx(win::sys::kHkeyLocalMachine, kSettingsRegistryKey, &key), 0);
        win::sys::regSetValueEx(key, name, type, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        win::sys::regCloseKey(key);
    }
    static void storeText(const std::string& name, const std::string& text) {
        // A REG_SZ value with its terminating zero counted in the size, as a save writes it.
        store(name, win::sys::kRegSz, text + '\0');
    }
    static void storeNumber(const std::string& name, std::uint32_t n) {
        // Four bytes, least significant first: 300 becomes 2C 01 00 00.
        store(name, win::sys::kRegDword,
              std::string{static_cast<char>(n), static_cast<char>(n >> 8), static_cast<char>(n >> 16),
                          static_cast<char>(n >> 24)});
    }
    struct Stored {
        win::sys::RegType type = 0;
        std::string bytes;
    };
    // Empty when the key cannot be opened or the value is absent. The first query passes no
    // buffer, to learn the size; the second reads that many bytes.
    static std::optional<Stored> stored(const std::string& name) {
        win::sys::RegKey key;
        if (win::sys::regOpenKeyEx(win::sys::kHkeyLocalMachine, kSettingsRegistryKey, win::sys::RegAccess::Read,
                                   &key) != 0) {
            return std::nullopt;
        }
        Stored value;
        std::uint32_t size = 0;
        std::optional<Stored> result;
        if (win::sys::regQueryValueEx(key, name, &value.type, nullptr, &size) == 0) {
            value.bytes.resize(size);
            win::sys::regQueryValueEx(key, name, &value.type, value.bytes.data(), &size);
            result = value;
        }
        win::sys::regCloseKey(key);
        return result;
    }

    testsupport::TempDir dir_;
    // Declared after dir_, so it is initialized from a directory that already exists.
    fs::path base_ = dir_.path();
    // Points the registry store at a folder inside this test's temporary directory.
    testsupport::ScopedEnvironment registry_{"QUILLMARK_REGISTRY_DIR", dir_.file("registry")};
};

// A user's settings that differ from the defaults everywhere.
void changeEverything(CPageNumberingDialog& dialog) {
    dialog.setCurrentSelection(kIdcFontList, 1);  // Arial Black
    dialog.setItemText(kIdcSize, " 14");          // shown as typed, not trimmed
    dialog.colorButton.red = 250;
    dialog.colorButton.green = 128;
    dialog.colorButton.blue = 3;
    // Empty from and to pages must be saved as empty texts.
    dialog.setItemText(kIdcFromPage, "");
    dialog.setItemText(kIdcToPage, "");
    dialog.checkButton(kIdcFreePosition, kChecked);
    dialog.checkRadioButton(kIdcHeader, kIdcFooter, kIdcFooter);
    dialog.checkRadioButton(kIdcAlignLeft, kIdcAlignRight, kIdcAlignRight);
    dialog.setItemText(kIdcTop, "5.5");
    dialog.setItemText(kIdcBottom, "7");
    // Not a number: the save keeps whatever text the field shows.
    dialog.setItemText(kIdcLeft, "abc");
    dialog.setItemText(kIdcRight, "20");
    dialog.setItemText(kIdcPosLeft, "30");
    dialog.setItemText(kIdcPosTop, "40");
    dialog.checkButton(kIdcRotate, kChecked);
    dialog.checkButton(kIdcSpread, kUnchecked);
    dialog.setItemText(kIdcStart, "3");
    dialog.setItemText(kIdcTotal, "");
    // Index 6 of the page type list, saved as the RomanLower text.
    dialog.setCurrentSelection(kIdcPageType, 6);
    // Clearing the selection first makes the typed text the value instead of a preset.
    dialog.setCurrentSelection(kIdcFormat, -1);
    dialog.setItemText(kIdcFormat, "p. %page%");
    dialog.setCurrentSelection(kIdcDateFormat, -1);
    dialog.setItemText(kIdcDateFormat, "yyyy");
    dialog.checkButton(kIdcBackup, kUnchecked);
    // Free position is checked, so this disables the header and footer radios and the distance
    // fields.
    dialog.applyFreePositionRule();
}

TEST_F(RegistryPersistence, SavesTheShownTextsAsTwentyFourValuesInOrder) {
    CPageNumberingDialog dialog(nullptr);
    prepare(dialog);
    changeEverything(dialog);
    saveSettingsToRegistry(dialog);

    struct Expected {
        const char* name;
        std::string text;  // for REG_SZ
        std::uint32_t number = 0;
        bool isNumber = false;
    };
    // Colours are the only DWORD values; every other setting, including the position choices and
    // the flags, is stored as upper-case text.
    const std::vector<Expected> expected{
        {"font", "Arial Black"},  {"size", " 14"},    {"colorR", "", 250, true}, {"colorG", "", 128, true},
        {"colorB", "", 3, true},  {"from", ""},       {"to", ""},                {"posType", "OPTIONAL"},
        {"posV", "FOOTER"},       {"posH", "RIGHT"},  {"top", "5.5"},            {"bottom", "7"},
        {"left", "abc"},          {"right", "20"},    {"posLeft", "30"},         {"posTop", "40"},
        {"rotate", "TRUE"},       {"spread", "FALSE"}, {"start", "3"},           {"total", ""},
        {"pageType", numberStyleText(NumberStyle::RomanLower)},
        {"format", "p. %page%"},  {"dateFormat", "yyyy"}, {"backup", "FALSE"},
    };
    for (const Expected& e : expected) {
        const std::optional<Stored> value = stored(e.name);
        ASSERT_TRUE(value) << e.name;
        if (e.isNumber) {
            EXPECT_EQ(value->type, win::sys::kRegDword) << e.name;
            ASSERT_EQ(value->bytes.size(), 4u) << e.name;
            // Only the low byte is compared; every expected colour is below 256.
            EXPECT_EQ(static_cast<unsigned char>(value->bytes[0]), e.number) << e.name;
        } else {
            EXPECT_EQ(value->type, win::sys::kRegSz) << e.name;
            EXPECT_EQ(value->bytes, e.text + '\0') << e.name << ": the terminating zero is counted";
        }
    }
    // Written in the order of the table: the store keeps values in the order first set.
    std::ifstream hive(base_ / "registry" / "HKEY_LOCAL_MACHINE.reg");
    std::stringstream text;
    text << hive.rdbuf();
    std::size_t last = 0;
    for (const Expected& e : expected) {
        // Finds each name as a quoted key in the hive file and requires it to come after the
        // previous one.
        const std::size_t at = text.str().find("\"" + std::string(e.name) + "\"=");
        ASSERT_NE(at, std::string::npos) << e.name;
        EXPECT_GT(at, last) << e.name;
        last = at;
    }
}

TEST_F(RegistryPersistence, LoadShowsWhatWasSaved) {
    CPageNumberingDialog before(nullptr);
    prepare(before);
    changeEverything(before);
    saveSettingsToRegistry(before);

    CPageNumberingDialog after(nullptr);
    prepare(after);
    loadSettingsFromRegistry(after);
    // The date sample is left out here and checked on its own below, against the loaded date
    // format.
    EXPECT_EQ(snapshot(after, kIdcDateSample), snapshot(before, kIdcDateSample));
    // The free position is on: its fields are open, the radios and distances closed.
    EXPECT_TRUE(after.isItemEnabled(kIdcPosLeft));
    EXPECT_FALSE(after.isItemEnabled(kIdcFooter));
    EXPECT_FALSE(after.isItemEnabled(kIdcBottom));
    // The date sample follows the loaded date format.
    EXPECT_EQ(after.itemText(kIdcDateSample), renderDate(*after.dateTime(kIdcDatePicker), "yyyy"));
}

TEST_F(RegistryPersistence, NothingStoredKeepsTheDefaults) {
    CPageNumberingDialog dialog(nullptr);
    prepare(dialog);
    // With no hive file at all, a load must leave every control and the colour as prepare set
    // them.
    const std::string defaults = snapshot(dialog, kIdcDateSample);
    loadSettingsFromRegistry(dialog);
    EXPECT_EQ(snapshot(dialog, kIdcDateSample), defaults);
}

TEST_F(RegistryPersistence, AStoreThatCannotBeWrittenStoresAndLoadsNothing) {
    // A plain file stands where a folder is needed, so the registry folder beneath it can never be
    // created.
    std::ofstream(base_ / "not-a-folder") << "x";
    const testsupport::ScopedEnvironment unwritable("QUILLMARK_REGISTRY_DIR", dir_.file("not-a-folder/registry"));
    CPageNumberingDialog dialog(nullptr);
    prepare(dialog);
    changeEverything(dialog);
    saveSettingsToRegistry(dialog);
    // The save fails without an error; no value can be read back.
    EXPECT_FALSE(stored("size"));

    CPageNumberingDialog fresh(nullptr);
    prepare(fresh);
    const std::string defaults = snapshot(fresh);
    loadSettingsFromRegistry(fresh);
    // The date sample is included here, since no date format was loaded.
    EXPECT_EQ(snapshot(fresh), defaults);
}

TEST_F(RegistryPersistence, EachStoredValueIsAppliedOnlyAsItsExactTextSays) {
    using Check = std::function<void(const CPageNumberingDialog&)>;
    // Each case stores one value, loads it into a freshly prepared dialog and checks one control.
    struct Case {
        const char* what;
        std::function<void()> store;
        Check check;
    };
    // Curried so that each case names only the radio it expects checked in its group.
    auto selectedRadio = [](int first, int last) {
        return [=](int expected) {
            return [=](const CPageNumberingDialog& d) { EXPECT_EQ(d.checkedRadioButton(first, last), expected); };
        };
    };
    auto horizontal = selectedRadio(kIdcAlignLeft, kIdcAlignRight);
    auto vertical = selectedRadio(kIdcHeader, kIdcFooter);
    auto text = [](int id, std::string expected) {
        return [=](const CPageNumberingDialog& d) { EXPECT_EQ(d.itemText(id), expected); };
    };
    auto fontSelection = [](int expected) {
        return [=](const CPageNumberingDialog& d) { EXPECT_EQ(d.currentSelection(kIdcFontList), expected); };
    };
    const std::string longText(527, 'x');  // 528 bytes with its zero: fits the read buffer
    // Colours are clamped to 255 and taken only from a four-byte REG_DWORD. Position and flag
    // texts count only as exact upper-case words: here posH other than RIGHT gives center,
    // lowercase header falls to footer, and other flag texts leave the box unchecked even where
    // the default was checked. Fonts match whole names with case, or else no selection is made,
    // and the duplicate resolves to index 3. size is read as text up to its first zero and is
    // ignored when too long or stored as a number.
    const std::vector<Case> cases{
        {"colorG 300", [] { storeNumber("colorG", 300); },
         [](const CPageNumberingDialog& d) { EXPECT_EQ(d.colorButton.green, 255); }},
        {"colorB max", [] { storeNumber("colorB", 0xFFFFFFFFu); },
         [](const CPageNumberingDialog& d) { EXPECT_EQ(d.colorButton.blue, 255); }},
        {"colorR as text", [] { storeText("colorR", "12"); },
         [](const CPageNumberingDialog& d) { EXPECT_EQ(d.colorButton.red, 0); }},
        {"colorR of two bytes", [] { store("colorR", win::sys::kRegDword, std::string("\x10\x00", 2)); },
         [](const CPageNumberingDialog& d) { EXPECT_EQ(d.colorButton.red, 0); }},
        {"posH CENTER", [] { storeText("posH", "CENTER"); }, horizontal(kIdcAlignCenter)},
        {"posH center", [] { storeText("posH", "center"); }, horizontal(kIdcAlignCenter)},
        {"posH left", [] { storeText("posH", "left"); }, horizontal(kIdcAlignCenter)},
        {"posH empty", [] { storeText("posH", ""); }, horizontal(kIdcAlignCenter)},
        {"posH RIGHT", [] { storeText("posH", "RIGHT"); }, horizontal(kIdcAlignRight)},
        {"posV header", [] { storeText("posV", "header"); }, vertical(kIdcFooter)},
        {"posType optional", [] { storeText("posType", "optional"); },
         [](const CPageNumberingDialog& d) { EXPECT_EQ(d.isButtonChecked(kIdcFreePosition), kUnchecked); }},
        {"rotate true", [] { storeText("rotate", "true"); },
         [](const CPageNumberingDialog& d) { EXPECT_EQ(d.isButtonChecked(kIdcRotate), kUnchecked); }},
        {"backup yes", [] { storeText("backup", "yes"); },
         [](const CPageNumberingDialog& d) { EXPECT_EQ(d.isButtonChecked(kIdcBackup), kUnchecked); }},
        {"unknown font", [] { storeText("font", "NoSuchFont"); }, fontSelection(-1)},
        {"font in other case", [] { storeText("font", "arial"); }, fontSelection(-1)},
        {"font prefix", [] { storeText("font", "Arial B"); }, fontSelection(-1)},
        {"empty font", [] { storeText("font", ""); }, fontSelection(-1)},
        {"known font", [] { storeText("font", "IPAexゴシック"); }, fontSelection(4)},
        {"duplicate font", [] { storeText("font", "Century"); }, fontSelection(3)},
        {"unknown pageType", [] { storeText("pageType", "Arabic"); },
         [](const CPageNumberingDialog& d) { EXPECT_EQ(d.currentSelection(kIdcPageType), 0); }},
        {"empty size", [] { storeText("size", ""); }, text(kIdcSize, "")},
        {"size of letters", [] { storeText("size", "big"); }, text(kIdcSize, "big")},
        {"size as number", [] { storeNumber("size", 14); }, text(kIdcSize, "12")},
        {"size too long", [] { storeText("size", std::string(528, 'x')); }, text(kIdcSize, "12")},
        {"size just fits", [=] { storeText("size", longText); }, text(kIdcSize, longText)},
        {"size with a zero inside", [] { store("size", win::sys::kRegSz, std::string("14\0zz\0", 6)); },
         text(kIdcSize, "14")},
        {"dateFormat yyyy", [] { storeText("dateFormat", "yyyy"); }, text(kIdcDateFormat, "yyyy")},
        {"format preset", [] { storeText("format", "%page% / %total%"); },
         [](const CPageNumberingDialog& d) { EXPECT_EQ(d.currentSelection(kIdcFormat), 2); }},
        {"format prefix", [] { storeText("format", "- %"); }, text(kIdcFormat, "- %")},
    };
    // forgetEverything runs first so no value from an earlier case is loaded with this one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        forgetEverything();
        c.store();
        CPageNumberingDialog dialog(nullptr);
        prepare(dialog);
        loadSettingsFromRegistry(dialog);
        c.check(dialog);
    }
}

TEST_F(RegistryPersistence, LoadedPositionRadiosWaitForTheFreePositionToBeCleared) {
    storeText("posType", "OPTIONAL");
    storeText("posV", "FOOTER");
    storeText("posH", "CENTER");
    CPageNumberingDialog dialog(nullptr);
    prepare(dialog);
    loadSettingsFromRegistry(dialog);
    // While free position is checked, every distance field and every radio is disabled and only
    // the free coordinates are open.
    for (int id : {kIdcTop, kIdcBottom, kIdcLeft, kIdcRight, kIdcHeader, kIdcFooter, kIdcAlignCenter}) {
        EXPECT_FALSE(dialog.isItemEnabled(id)) << id;
    }
    EXPECT_TRUE(dialog.isItemEnabled(kIdcPosLeft));
    EXPECT_TRUE(dialog.isItemEnabled(kIdcPosTop));

    // Clearing the check lets the loaded radios decide: footer opens bottom only, and center opens
    // neither side.
    dialog.checkButton(kIdcFreePosition, kUnchecked);
    dialog.applyFreePositionRule();
    EXPECT_FALSE(dialog.isItemEnabled(kIdcTop));
    EXPECT_TRUE(dialog.isItemEnabled(kIdcBottom));
    EXPECT_FALSE(dialog.isItemEnabled(kIdcLeft));
    EXPECT_FALSE(dialog.isItemEnabled(kIdcRight));

    // Without the free position the loaded radios decide at once.
    forgetEverything();
    storeText("posV", "FOOTER");
    storeText("posH", "RIGHT");
    CPageNumberingDialog normal(nullptr);
    prepare(normal);
    loadSettingsFromRegistry(normal);
    // Footer with right opens bottom and right, and top and left stay closed.
    EXPECT_FALSE(normal.isItemEnabled(kIdcTop));
    EXPECT_TRUE(normal.isItemEnabled(kIdcBottom));
    EXPECT_FALSE(normal.isItemEnabled(kIdcLeft));
    EXPECT_TRUE(normal.isItemEnabled(kIdcRight));
}

}  // namespace
}  // namespace quillmark
