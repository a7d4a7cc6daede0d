/*
 * Fills the page numbering dialog's font list through a fake host whose core and system-font
 * tables are static functions over FontHost's tables. SetUp installs those tables before each test
 * and TearDown removes them. SetFontList enumerates the fonts through the procedure handed to
 * createCallback. The tests check the sorted display texts, the font name kept for each entry, the
 * alert for a font whose attributes throw, the balance of created and destroyed callbacks, and an
 * empty list when no host is installed.
 */
#include "dialogs/font_list.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/page_numbering_dialog.h"
#include "resources/resource_ids.h"
#include "host/host_tables.h"
#include "hostsdk/core.h"
#include "hostsdk/host_error.h"
#include "hostsdk/pd_sys_font.h"
#include "support/plugin_layers.h"

namespace quillmark {
namespace {

// A host whose system fonts are a table of (platform name, font name); a font whose platform
// name is "!" cannot give its attributes. Atoms are indexes into a table of strings.
struct FontHost {
    // One host system font; its platform name is what the list is expected to show, unless the
    // name is empty or belongs to a name-only font.
    struct Font {
        std::string platformName;
        std::string fontName;
    };
    // Shared by every test: each test sets fonts, and SetUp clears alerts and callbacksHeld.
    static inline std::vector<Font> fonts;
    // Slot 0 holds the empty string, so atom 0 never maps to text.
    static inline std::vector<std::string> atoms{""};
    static inline std::vector<std::string> alerts;
    static inline hostsdk::AnyProc proc = nullptr;
    static inline int callbacksHeld = 0;

    // Searches from slot 1 so equal strings get the same atom, and appends new ones; on a fresh
    // table, the first new string becomes atom 1.
    static hostsdk::Atom atomFromString(const char* text) {
        for (std::size_t i = 1; i < atoms.size(); ++i) {
            if (atoms[i] == text) return static_cast<hostsdk::Atom>(i);
        }
        atoms.emplace_back(text);
        return static_cast<hostsdk::Atom>(atoms.size() - 1);
    }
    // Atom 0 and atoms past the table's end give nullptr.
    static const char* atomToString(hostsdk::Atom atom) {
        return atom > 0 && atom < atoms.size() ? atoms[atom].c_str() : nullptr;
    }
    // The handle is the address of proc. enumerate ignores the handle and calls whatever procedure
    // was registered last.
    static hostsdk::Callback createCallback(hostsdk::ExtensionId, hostsdk::AnyProc p) {
        proc = p;
        ++callbacksHeld;
        return reinterpret_cast<hostsdk::Callback>(&proc);
    }
    // A null handle is not counted, so callbacksHeld drops back to 0 only when every real callback
    // has been destroyed.
    static void destroyCallback(hostsdk::Callback callback) {
        if (callback) --callbacksHeld;
    }
    // Produces "error N", so the HostError(42) thrown for "!" becomes the alert "error 42".
    static char* errorText(hostsdk::ErrorCode code, char* buffer, std::size_t size) {
        std::snprintf(buffer, size, "error %d", static_cast<int>(code));
        return buffer;
    }
    static void alertNote(const char* text) { alerts.emplace_back(text); }
    static void enumerate(hostsdk::Callback, void* clientData) {
        auto enumProc = hostsdk::fromAnyProc<hostsdk::SysFontEnumProc>(proc);
        for (std::size_t i = 0; i < fonts.size(); ++i) {
            // Font handles are indexes plus one, so no font has handle 0. Enumeration stops early
            // when the procedure returns false.
            if (!enumProc(reinterpret_cast<hostsdk::SysFont>(i + 1), clientData)) return;
        }
    }
    static hostsdk::Atom fontName(hostsdk::SysFont font) {
        return atomFromString(fonts[reinterpret_cast<std::size_t>(font) - 1].fontName.c_str());
    }
    static void attributes(hostsdk::SysFont font, hostsdk::SysFontAttributes* record, std::size_t) {
        const Font& f = fonts[reinterpret_cast<std::size_t>(font) - 1];
        // Throws before the record is filled, so the code under test sees a failed call rather
        // than partial attributes.
        if (f.platformName == "!") throw hostsdk::HostError(42);
        record->fontName = atomFromString(f.fontName.c_str());
        // An empty platform name is an atom without a string, as the host gives it.
        record->platformName = f.platformName.empty() ? hostsdk::kNoAtom : atomFromString(f.platformName.c_str());
    }
};

class FontListTest : public ::testing::Test {
protected:
    void SetUp() override {
        FontHost::alerts.clear();
        FontHost::callbacksHeld = 0;
        core_.atomFromString = &FontHost::atomFromString;
        core_.atomToString = &FontHost::atomToString;
        core_.createCallback = &FontHost::createCallback;
        core_.destroyCallback = &FontHost::destroyCallback;
        core_.errorText = &FontHost::errorText;
        core_.alertNote = &FontHost::alertNote;
        sysFont_.enumerate = &FontHost::enumerate;
        sysFont_.fontName = &FontHost::fontName;
        sysFont_.attributes = &FontHost::attributes;
        // Each table is stored with its version constant before the set is installed for the
        // plug-in to use.
        host::HostTables tables;
        tables.core.store(&core_, hostsdk::CoreTable::kVersion);
        tables.pdSysFont.store(&sysFont_, hostsdk::PDSysFontTable::kVersion);
        host::installHostTables(tables);
    }
    // Removing the tables keeps one test's fake host from reaching the next test.
    void TearDown() override { host::resetHostTables(); }

    // The font list of a page numbering dialog (its combo box 1000 is sorted).
    dialogs::CPageNumberingDialog dialog_{nullptr};

private:
    // Value-initialised, so any table entry not assigned in SetUp stays null.
    hostsdk::CoreTable core_{};
    hostsdk::PDSysFontTable sysFont_{};
};

TEST_F(FontListTest, ListsPlatformNamesExceptForNameOnlyFontsAndEmptyNames) {
    // The font with an empty platform name is listed by its font name. SimSun and NSimSun are
    // listed by their font names, while "simsun" differs in letter case, so that font keeps its
    // platform name.
    FontHost::fonts = {
        {"IPAexゴシック", "IPAexGothic"},
        {"", "NoPlatformName-Regular"},
        {"新宋体", "SimSun"},
        {"宋体", "NSimSun"},
        {"Simsun Lookalike", "simsun"},  // not a name-only font: letter case counts
        {"Courier", "Courier"},
    };
    dialogs::SetFontList(dialog_, resources::kIdcFontList);

    // Sorted by display text; each entry keeps its own font name.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Courier", "Courier"},
        {"IPAexゴシック", "IPAexGothic"},
        {"NoPlatformName-Regular", "NoPlatformName-Regular"},
        {"NSimSun", "NSimSun"},
        {"SimSun", "SimSun"},
        {"Simsun Lookalike", "simsun"},
    };
    ASSERT_EQ(dialog_.itemCount(resources::kIdcFontList), static_cast<int>(expected.size()));
    for (int i = 0; i < dialog_.itemCount(resources::kIdcFontList); ++i) {
        EXPECT_EQ(dialog_.stringAt(resources::kIdcFontList, i), expected[i].first) << i;
        EXPECT_EQ(dialogs::fontNameOfEntry(dialog_, resources::kIdcFontList, i), expected[i].second) << i;
    }
    EXPECT_EQ(dialog_.currentSelection(resources::kIdcFontList), -1);
    // Zero shows that the callback created for enumeration was destroyed again.
    EXPECT_EQ(FontHost::callbacksHeld, 0);

    dialogs::releaseFontList(dialog_, resources::kIdcFontList);
    EXPECT_EQ(dialog_.itemCount(resources::kIdcFontList), 0);
}

TEST_F(FontListTest, AFontWithoutAttributesIsLeftOutAfterAnAlertAndTheOthersFollow) {
    FontHost::fonts = {{"Alpha", "Alpha-Regular"}, {"!", "Broken"}, {"Beta", "Beta-Regular"}};
    // The middle font throws from attributes; it is left out, one alert is raised, and enumeration
    // goes on to Beta.
    dialogs::SetFontList(dialog_, resources::kIdcFontList);
    ASSERT_EQ(dialog_.itemCount(resources::kIdcFontList), 2);
    EXPECT_EQ(dialog_.stringAt(resources::kIdcFontList, 0), "Alpha");
    EXPECT_EQ(dialog_.stringAt(resources::kIdcFontList, 1), "Beta");
    EXPECT_EQ(FontHost::alerts, std::vector<std::string>{"error 42"});
}

TEST_F(FontListTest, DuplicateDisplayTextsStayAndTheFirstDecidesTheFontName) {
    FontHost::fonts = {{"Mincho", "First-Mincho"}, {"Mincho", "Second-Mincho"}, {"Gothic", "Gothic-W3"}};
    dialogs::SetFontList(dialog_, resources::kIdcFontList);
    // The two Mincho entries are not merged into one.
    EXPECT_EQ(dialog_.itemCount(resources::kIdcFontList), 3);
    // Lookup by shown text ignores letter case, takes the first equal entry, trims the name.
    EXPECT_EQ(dialogs::fontNameForShownFont(dialog_, resources::kIdcFontList, "mincho"), "First-Mincho");
    EXPECT_EQ(dialogs::fontNameForShownFont(dialog_, resources::kIdcFontList, "Gothic"), "Gothic-W3");
    // The trailing space makes the text equal to no entry, so no font name is found.
    EXPECT_EQ(dialogs::fontNameForShownFont(dialog_, resources::kIdcFontList, "Gothic "), std::nullopt);
    EXPECT_EQ(dialogs::fontNameForShownFont(dialog_, resources::kIdcFontList, ""), std::nullopt);
}

TEST_F(FontListTest, WithoutAHostTheListStaysEmpty) {
    // Removing the tables before filling checks that SetFontList copes with no host at all and
    // adds nothing.
    host::resetHostTables();
    dialogs::SetFontList(dialog_, resources::kIdcFontList);
    EXPECT_EQ(dialog_.itemCount(resources::kIdcFontList), 0);
}

}  // namespace
}  // namespace quillmark
