// The name replacement dialog's template where the dialog's behaviour depends on it (the frame,
// ids and radio groups of every template are checked in dialog_templates_test.cpp).
#include "dialogs/name_replacement_template.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compose/name_replacement_table.h"
#include "dialogs/name_replacement_ids.h"
#include "win/ui/message_box.h"

namespace quillmark {
namespace {

// Returns the first control with the id, and throws when none exists so the test fails with the id
// rather than using a missing control.
const win::ui::ControlTemplate& control(int id) {
    for (const win::ui::ControlTemplate& c : nameReplacementTemplate().controls) {
        if (c.id == id) return c;
    }
    throw std::out_of_range("no control " + std::to_string(id));
}

TEST(NameReplacementTemplate, EnterInAPatternFieldReplaces) {
    // Replace carries the default style, so Enter inside the dialog replaces; OK must not carry it
    // as well.
    EXPECT_NE(control(kIdcReplace).style & win::ui::kDefaultButton, 0u) << "OK is not the default";
    EXPECT_EQ(control(win::ui::kIdOk).style & win::ui::kDefaultButton, 0u);
    EXPECT_EQ(control(win::ui::kIdCancel).kind, win::ui::ControlKind::PushButton) << "Escape cancels";
}

TEST(NameReplacementTemplate, ModeListItemsStandInTheOrderOfTheModes) {
    // The mode list's items are the mode texts in enum order, FileName then Path, so an item's
    // index reads as its mode.
    const std::vector<std::string>& items = control(kIdcReplacementMode).items;
    EXPECT_EQ(items, (std::vector<std::string>{std::string(replacementModeText(ReplacementMode::FileName)),
                                               std::string(replacementModeText(ReplacementMode::Path))}));
}

TEST(NameReplacementTemplate, SeveralRowsCanBeSelected) {
    EXPECT_EQ(control(kIdcNameRows).kind, win::ui::ControlKind::ListView);
    // A clear single-selection bit on the list view is what allows several rows to be selected.
    EXPECT_EQ(control(kIdcNameRows).style & win::ui::kSingleSelection, 0u);
}

}  // namespace
}  // namespace quillmark
