/*
 * Checks DataExchange, which binds dialog control ids to caller variables, copies them into a
 * DialogModel on write() and copies them back on read(). Text, combo-text, combo-index and check
 * bindings are covered. It also checks how writing a combo text chooses an item: the first item
 * the text begins, letter case ignored. If the text begins no item, an editable combo shows it as
 * typed and a drop-down list keeps its selection.
 */
#include "win/ui/data_exchange.h"

#include <gtest/gtest.h>

#include "platform/win/ui/support/test_dialog.h"

using namespace win::ui;
using namespace testui;

namespace {

TEST(DataExchange, WriteThenReadRoundTripsEveryBinding) {
    DialogModel dialog(testDialogTemplate());
    dialog.addString(kFontList, "Arial");
    std::string size = "12", sample = "2024", font = "Arial", format = "dd.mm.yyyy";
    int free = kChecked, index = 2;
    DataExchange bindings;
    bindings.bindText(kSizeEdit, size);
    bindings.bindText(kSampleEdit, sample);
    bindings.bindComboText(kFontList, font);
    bindings.bindComboText(kFormatCombo, format);
    bindings.bindCheck(kFreePosition, free);
    bindings.write(dialog);

    EXPECT_EQ(dialog.itemText(kSizeEdit), "12");
    EXPECT_EQ(dialog.isButtonChecked(kFreePosition), kChecked);
    // "dd.mm.yyyy" is the third item of the format combo, hence selection 2.
    EXPECT_EQ(dialog.currentSelection(kFormatCombo), 2);

    // Clearing every variable proves that read() refills them from the dialog rather than from
    // their earlier values.
    size = sample = font = format = "";
    free = kUnchecked;
    bindings.read(dialog);
    EXPECT_EQ(size, "12");
    EXPECT_EQ(sample, "2024");
    EXPECT_EQ(font, "Arial");
    EXPECT_EQ(format, "dd.mm.yyyy");
    EXPECT_EQ(free, kChecked);

    DataExchange byIndex;
    byIndex.bindComboIndex(kFormatCombo, index);
    // Set after binding: the binding holds a reference to index, so write() uses 0, the first
    // format.
    index = 0;
    byIndex.write(dialog);
    EXPECT_EQ(dialog.itemText(kFormatCombo), "yyyy/mm/dd");
}

TEST(DataExchange, WritingAComboValueSelectsTheFirstItemItBegins) {
    struct Case {
        int id;
        const char* value;
        const char* shown;  // the combo's text afterwards
        int selection;
    };
    // The drop-down list starts with "Century" selected; the editable combo with nothing.
    const Case cases[] = {
        {kFormatCombo, "YYYY", "yyyy/mm/dd", 0},  // prefix, letter case ignored: the whole item
        {kFormatCombo, "yyyy-", "yyyy-mm-dd", 1},
        {kFormatCombo, "%Y", "%Y", -1},           // begins no item: shown as typed
        {kFontList, "arial", "Arial", 0},         // not "Arial Black", which sorts after it
        {kFontList, "Arial Black", "Arial Black", 1},
        {kFontList, "Helvetica", "Century", 2},   // begins no item: the selection stays
        {kFontList, "", "Arial", 0},              // the empty text begins every item
    };
    for (const Case& c : cases) {
        DialogModel dialog(testDialogTemplate());
        for (const char* name : {"Arial Black", "Arial", "Century"}) {
            dialog.addString(kFontList, name);
        }
        // Index 2 is "Century", because the sorted list orders the names Arial, Arial Black,
        // Century.
        dialog.setCurrentSelection(kFontList, 2);
        std::string value = c.value;
        DataExchange bindings;
        bindings.bindComboText(c.id, value);
        bindings.write(dialog);
        EXPECT_EQ(dialog.itemText(c.id), c.shown) << c.value;
        EXPECT_EQ(dialog.currentSelection(c.id), c.selection) << c.value;
    }
}

TEST(DataExchange, ADropDownListWithoutSelectionReadsEmpty) {
    DialogModel dialog(testDialogTemplate());
    dialog.addString(kFontList, "Arial");
    std::string font = "stale";
    DataExchange bindings;
    bindings.bindComboText(kFontList, font);
    bindings.read(dialog);
    // With no item selected, read() overwrites the stale value with an empty string instead of
    // leaving it.
    EXPECT_EQ(font, "");
}

}  // namespace
