/*
 * Checks DialogModel, the in-memory state of a dialog built from the test template. It covers list
 * contents, sorting and search, combo selection and edit text, radio groups, and enabled, visible
 * and focus state. Date picker ranges, per-control fonts with their observer notification, and
 * dialog unit conversion are also covered. Item texts are code page 932 bytes, compared with
 * letter case ignored but without touching the trail byte of a two-byte character.
 */
#include "win/ui/dialog_model.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win/ui/support/test_dialog.h"
#include "win/sys/cp932.h"
#include "win/ui/dialog_units.h"
#include "win/ui/logical_font.h"
#include "win/ui/text_compare.h"

using namespace win::ui;
using namespace testui;

namespace {

// Collects a list's items in index order so that a whole list can be compared at once.
std::vector<std::string> itemsOf(const DialogModel& dialog, int id) {
    std::vector<std::string> items;
    for (int i = 0; i < dialog.itemCount(id); ++i) {
        items.push_back(dialog.stringAt(id, i));
    }
    return items;
}

TEST(DialogModel, SortedListInsertsAtTheSortedPlaceLetterCaseIgnored) {
    DialogModel dialog(testDialogTemplate());
    const std::string gothic = win::sys::utf8ToCp932("ＭＳ ゴシック");
    // Added out of order on purpose: the font list is sorted, so each addString places its own
    // item.
    for (const std::string name : {"Meiryo", "arial black", gothic.c_str(), "Arial", "Century", "MS Gothic"}) {
        dialog.addString(kFontList, name);
    }
    // Letter case is ignored, so "Arial" comes before "arial black" as its prefix, and the
    // two-byte name sorts after every ASCII name.
    EXPECT_EQ(itemsOf(dialog, kFontList),
              (std::vector<std::string>{"Arial", "arial black", "Century", "Meiryo", "MS Gothic", gothic}));
    // insertString puts an item where asked, sorted list or not.
    EXPECT_EQ(dialog.insertString(kFontList, 0, "Zapf"), 0);
    EXPECT_EQ(dialog.stringAt(kFontList, 0), "Zapf");
}

TEST(DialogModel, FindStringMatchesPrefixesFromTheStartAndWrapsAround) {
    DialogModel dialog(testDialogTemplate());
    for (const char* name : {"Arial", "Arial Black", "Century"}) {
        dialog.addString(kFontList, name);
    }
    // Starting at -1 searches from index 0, and the first item with the prefix wins, so "Arial" is
    // found before "Arial Black".
    EXPECT_EQ(dialog.findString(kFontList, -1, "arial"), 0);  // a shorter name is not shadowed
    // The search begins after the start index, so from 0 the next item that begins with "arial" is
    // 1.
    EXPECT_EQ(dialog.findString(kFontList, 0, "arial"), 1);
    EXPECT_EQ(dialog.findString(kFontList, 1, "arial"), 0);  // wraps round to the top
    EXPECT_EQ(dialog.findString(kFontList, -1, "Times"), -1);
    // The exact search also ignores letter case but wants the whole text, so "Arial Bl" finds
    // nothing.
    EXPECT_EQ(dialog.findStringExact(kFontList, -1, "ARIAL BLACK"), 1);
    EXPECT_EQ(dialog.findStringExact(kFontList, -1, "Arial Bl"), -1);
    EXPECT_EQ(dialog.findString(kFontList, 57, ""), 0);  // an out-of-range start searches everything
}

TEST(DialogModel, ItemTextComparisonNeverFoldsTrailBytes) {
    // 0x83 0x41 is a katakana whose trail byte is 'A'; folding it would make it equal 0x83 0x61.
    EXPECT_NE(compareItemTexts("\x83\x41", "\x83\x61"), 0);
    EXPECT_TRUE(itemTextStartsWith("\x83\x41x", "\x83\x41"));
    EXPECT_FALSE(itemTextStartsWith("\x83\x41", "\x83"));  // a prefix cut inside a character
    EXPECT_LT(compareItemTexts("Z", "\x83\x41"), 0);       // two-byte characters after ASCII
}

TEST(DialogModel, ComboSelectionFollowsInsertionsAndDeletions) {
    DialogModel dialog(testDialogTemplate());
    ASSERT_EQ(itemsOf(dialog, kFormatCombo), (std::vector<std::string>{"yyyy/mm/dd", "yyyy-mm-dd", "dd.mm.yyyy"}));
    EXPECT_EQ(dialog.setCurrentSelection(kFormatCombo, 1), 1);
    EXPECT_EQ(dialog.itemText(kFormatCombo), "yyyy-mm-dd");  // an editable combo's edit text
    dialog.insertString(kFormatCombo, 0, "x");
    // Inserting above the selected item moves the selection from 1 to 2, so it stays on the same
    // text.
    EXPECT_EQ(dialog.currentSelection(kFormatCombo), 2);
    dialog.deleteString(kFormatCombo, 2);
    // Deleting the selected item leaves nothing selected.
    EXPECT_EQ(dialog.currentSelection(kFormatCombo), -1);
    EXPECT_TRUE(dialog.setItemData(kFormatCombo, 0, 42));
    EXPECT_EQ(dialog.itemData(kFormatCombo, 0), 42u);
    // An out-of-range index deletes nothing and answers -1.
    EXPECT_EQ(dialog.deleteString(kFormatCombo, 9), -1);
    dialog.resetContent(kFormatCombo);
    EXPECT_EQ(dialog.itemCount(kFormatCombo), 0);
    // Emptying an editable combo also empties its edit text.
    EXPECT_EQ(dialog.itemText(kFormatCombo), "");
}

TEST(DialogModel, DropDownListTextIsItsSelectedItem) {
    DialogModel dialog(testDialogTemplate());
    dialog.addString(kFontList, "Arial");
    dialog.setItemText(kFontList, "Meiryo");  // ignored, as by a drop-down list
    // With no item selected, a drop-down list's text is empty even though it holds an item.
    EXPECT_EQ(dialog.itemText(kFontList), "");
    dialog.setCurrentSelection(kFontList, 0);
    EXPECT_EQ(dialog.itemText(kFontList), "Arial");
}

TEST(DialogModel, RadioButtonsByRangeAndByGroup) {
    DialogModel dialog(testDialogTemplate());
    // The arguments are the first and last id of a range and the id to check; only buttons in that
    // range change.
    dialog.checkRadioButton(kLeft, kRight, kCentre);
    dialog.checkRadioButton(kHeader, kFooter, kFooter);
    EXPECT_EQ(dialog.checkedRadioButton(kLeft, kRight), kCentre);
    EXPECT_EQ(dialog.checkedRadioButton(kHeader, kFooter), kFooter);
    EXPECT_EQ(dialog.isButtonChecked(kLeft), kUnchecked);
    // radioGroupOf lists the buttons of a group in template order, whichever member is asked for;
    // a control that is not a radio button has no group.
    EXPECT_EQ(dialog.radioGroupOf(kFooter), (std::vector<int>{kHeader, kFooter}));
    EXPECT_EQ(dialog.radioGroupOf(kRight), (std::vector<int>{kLeft, kCentre, kRight}));
    EXPECT_TRUE(dialog.radioGroupOf(kSizeEdit).empty());
}

TEST(DialogModel, EnabledVisibleAndFocusComeFromTheTemplateAndChangeById) {
    DialogModel dialog(testDialogTemplate());
    EXPECT_FALSE(dialog.isItemVisible(kProgress));  // kHidden
    EXPECT_EQ(dialog.itemText(kProgress), "placeholder");
    // The group box and the label cannot take the focus; the font list is first.
    EXPECT_EQ(dialog.firstFocusableControl(), kFontList);
    dialog.enableItem(kFontList, false);
    // Disabling the font list moves the first focusable control on to the size edit.
    EXPECT_EQ(dialog.firstFocusableControl(), kSizeEdit);
    dialog.setFocus(kSwatch);
    EXPECT_EQ(dialog.focusId(), kSwatch);
    dialog.setFocus(4711);  // no such control: the focus stays
    EXPECT_EQ(dialog.focusId(), kSwatch);
    // Missing controls answer neutral values.
    EXPECT_FALSE(dialog.isItemEnabled(4711));
    EXPECT_EQ(dialog.itemText(kNoControlId), "");
    // A missing id still gives a list view, but it discards items: insertItem answers 0 and the
    // count stays 0.
    EXPECT_EQ(dialog.listView(4711).insertItem(0, "lost"), 0);
    EXPECT_EQ(dialog.listView(4711).itemCount(), 0);
}

TEST(DialogModel, DatePickerKeepsItsValueInsideItsRange) {
    DialogModel dialog(testDialogTemplate());
    EXPECT_TRUE(dialog.dateTime(kDatePicker).has_value());  // starts at the current time
    dialog.setDateRange(kDatePicker, 0, 1000);
    // Narrowing the range moves the current value to the nearest bound, here the upper one.
    EXPECT_EQ(dialog.dateTime(kDatePicker), 1000);  // clamped into the new range
    dialog.setDateTime(kDatePicker, 2000);          // refused
    EXPECT_EQ(dialog.dateTime(kDatePicker), 1000);
    dialog.setDateTime(kDatePicker, std::nullopt);  // no valid date
    EXPECT_FALSE(dialog.dateTime(kDatePicker).has_value());
    dialog.setDateRange(kDatePicker, 10, 5);  // an inverted range is refused
    // A refused range leaves the earlier range in place.
    EXPECT_EQ(dialog.dateRange(kDatePicker), (std::pair<std::int64_t, std::int64_t>{0, 1000}));
}

TEST(DialogModel, AControlsFontIsToldToTheBackendAndGoesWithTheWindow) {
    struct FontChanges : DialogObserver {
        std::vector<int> ids;
        void controlChanged(const DialogModel&, int id, ControlChange change) override {
            // Only font changes are recorded, so any other notification during the test is
            // ignored.
            if (change == ControlChange::Font) ids.push_back(id);
        }
    } observer;
    DialogModel dialog(testDialogTemplate());
    dialog.setObserver(&observer);
    const LogicalFont bold{"Verdana", 24, kFontWeightBold};
    dialog.setItemFont(kSizeEdit, bold);
    dialog.setItemFont(12345, bold);  // no such control: nothing happens
    EXPECT_EQ(dialog.itemFont(kSizeEdit), bold);
    EXPECT_FALSE(dialog.itemFont(kSampleEdit)) << "the dialog's font";
    EXPECT_FALSE(dialog.itemFont(12345));
    // Exactly one notification arrives, since setting a font on the unknown id sent none.
    EXPECT_EQ(observer.ids, std::vector<int>{kSizeEdit});
    dialog.setItemFont(kSizeEdit, std::nullopt);
    EXPECT_FALSE(dialog.itemFont(kSizeEdit));
    dialog.setItemFont(kSizeEdit, bold);
    // The observer is detached before the controls are recreated, so the recreation cannot reach
    // it.
    dialog.setObserver(nullptr);
    dialog.recreateControls();
    EXPECT_FALSE(dialog.itemFont(kSizeEdit)) << "a new window starts with the dialog's font";
}

TEST(DialogUnits, MapEachEdgeAndRound) {
    const DialogUnits units;
    // Each edge is mapped on its own, not the size: left 109 gives 164 and right 109+25=134 gives
    // 201, a width of 37. At the origin the same 25 units give 38, and top 39 and bottom 53 give
    // 59 and 80.
    EXPECT_EQ(units.toPixels(109, 39, 25, 14), (PixelRect{164, 59, 201, 80}));
    EXPECT_EQ(units.toPixels(0, 0, 25, 14), (PixelRect{0, 0, 38, 21}));
}

}  // namespace
