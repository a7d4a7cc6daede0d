/*
 * Checks the helpers that write text into combo boxes, using a DialogModel with a sorted drop-down
 * list and an editable combo holding three presets. writeEditableComboText keeps the text exactly
 * as given and selects only an exactly equal preset. writeDropDownListText selects the first item
 * that begins with the value, ignoring letter case, and otherwise keeps the current selection.
 * selectEqualItems selects the last item exactly equal to the value and leaves the selection alone
 * when none is equal.
 */
#include "dialogs/combo_text_exchange.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "win/ui/dialog_model.h"
#include "support/plugin_layers.h"

namespace quillmark {
namespace {

using win::ui::ControlKind;

constexpr int kList = 10;      // sorted drop-down list
constexpr int kEditable = 11;  // editable combo with presets

win::ui::DialogModel makeCombos() {
    // Because the list is sorted, its items stand as Arial, Arial Black, Century, Century. The
    // duplicate Century puts two equal items at indexes 2 and 3.
    return win::ui::DialogModel(win::ui::DialogTemplate{1, "t", 100, 100, "f", 9, 0, {
        {kList, ControlKind::DropDownList, "", 0, 0, 10, 10, win::ui::kSorted,
         {"Arial Black", "Arial", "Century", "Century"}},
        {kEditable, ControlKind::DropDownCombo, "", 0, 0, 10, 10, 0, {"yyyy/mm/dd", "yy/mm/dd", "yyyy年#m月#d日"}},
    }});
}

TEST(WriteEditableComboText, KeepsTheTextAsTypedAndSelectsOnlyAnEqualItem) {
    struct Case {
        std::string value;
        int selected;
    };
    const std::vector<Case> cases{
        {"yyyy", -1},        // begins a preset, but stays as typed
        {"yy/mm/dd", 1},     // equal to a preset
        {"YYYY/MM/DD", -1},  // letter case counts
        {"yyyy年#m月#d日", 2},
        {"yyyy年", -1},
        {"", -1},
        {"%page% - %date%", -1},
    };
    win::ui::DialogModel dialog = makeCombos();
    for (const Case& c : cases) {
        // Starting from a selection of 0 proves that an expected -1 comes from the write clearing
        // it.
        dialog.setCurrentSelection(kEditable, 0);  // a stale selection must not survive
        dialogs::writeEditableComboText(dialog, kEditable, c.value);
        EXPECT_EQ(dialog.itemText(kEditable), c.value);
        EXPECT_EQ(dialog.currentSelection(kEditable), c.selected) << c.value;
    }
}

TEST(WriteDropDownListText, SelectsTheFirstItemBeginningWithTheValue) {
    win::ui::DialogModel dialog = makeCombos();
    // Sorted: Arial, Arial Black, Century, Century.
    dialogs::writeDropDownListText(dialog, kList, "arial");
    // "arial" matches Arial at index 0 despite the letter case, and wins over Arial Black because
    // it comes first.
    EXPECT_EQ(dialog.itemText(kList), "Arial");
    dialogs::writeDropDownListText(dialog, kList, "Arial B");
    EXPECT_EQ(dialog.itemText(kList), "Arial Black");
    dialogs::writeDropDownListText(dialog, kList, "Cent");
    // "Cent" begins both Century items; the first, at index 2, is taken.
    EXPECT_EQ(dialog.currentSelection(kList), 2);
    // A value that begins no item keeps the selection, and so does an empty one.
    dialogs::writeDropDownListText(dialog, kList, "Courier");
    EXPECT_EQ(dialog.currentSelection(kList), 2);
    dialogs::writeDropDownListText(dialog, kList, "");
    EXPECT_EQ(dialog.currentSelection(kList), 2);
}

TEST(WriteDropDownListText, AnEmptyValueSelectsNothingInAListWithoutSelection) {
    win::ui::DialogModel dialog = makeCombos();
    dialogs::writeDropDownListText(dialog, kList, "");
    // A fresh list has no selection, and an empty value does not create one.
    EXPECT_EQ(dialog.currentSelection(kList), -1);
    EXPECT_EQ(dialog.itemText(kList), "");
}

TEST(SelectEqualItems, TheLastEqualItemWinsAndOthersLeaveTheSelection) {
    win::ui::DialogModel dialog = makeCombos();
    dialogs::selectEqualItems(dialog, kList, "Century");
    // Both index 2 and index 3 equal "Century"; index 3 being chosen shows that the later equal
    // item wins.
    EXPECT_EQ(dialog.currentSelection(kList), 3);
    dialogs::selectEqualItems(dialog, kList, "arial");  // exact: letter case counts
    EXPECT_EQ(dialog.currentSelection(kList), 3);
    dialogs::selectEqualItems(dialog, kList, "Arial");
    EXPECT_EQ(dialog.currentSelection(kList), 0);
    // An empty value equals no item, so the selection from "Arial" stays.
    dialogs::selectEqualItems(dialog, kList, "");
    EXPECT_EQ(dialog.currentSelection(kList), 0);
}

}  // namespace
}  // namespace quillmark
