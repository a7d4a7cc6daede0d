// The page numbering dialog's template where the dialog's behaviour depends on it (the frame,
// ids and radio groups of every template are checked in dialog_templates_test.cpp).
#include "dialogs/page_numbering_template.h"

#include <vector>

#include <gtest/gtest.h>

#include "resources/resource_ids.h"
#include "settings/numbering_settings.h"
#include "win/ui/dialog_model.h"
#include "win/ui/message_box.h"
#include "support/plugin_layers.h"

namespace quillmark {
namespace {

using win::ui::ControlKind;

TEST(PageNumberingTemplate, ControlsAreOfTheKindAndStyleTheDialogWorksWith) {
    struct Expected {
        int id;
        ControlKind kind;
        unsigned style;
    };
    using namespace win::ui;
    const Expected cases[] = {
        {resources::kIdcFontList, ControlKind::DropDownList, kSorted},
        {resources::kIdcColorButton, ControlKind::PushButton, kOwnerDraw},
        {resources::kIdcHeader, ControlKind::RadioButton, kGroupStart},
        {resources::kIdcAlignLeft, ControlKind::RadioButton, kGroupStart},
        {resources::kIdcAlignCenter, ControlKind::RadioButton, 0},
        {resources::kIdcFreePosition, ControlKind::CheckBox, 0},
        {resources::kIdcDateFormat, ControlKind::DropDownCombo, 0},
        {resources::kIdcDateFormatHelp, ControlKind::Edit, kReadOnly | kMultiLine | kVerticalScroll},
        {resources::kIdcDateSample, ControlKind::Edit, kReadOnly},
        {resources::kIdcFormat, ControlKind::DropDownCombo, 0},
        {resources::kIdcBackup, ControlKind::CheckBox, 0},
        {resources::kIdcExecute, ControlKind::PushButton, kDefaultButton},
        {resources::kIdcClose, ControlKind::PushButton, 0},
        {resources::kIdcDatePicker, ControlKind::DateTimePicker, 0},
        {resources::kIdcSettingsFileName, ControlKind::Edit, kReadOnly},
        {resources::kIdcFileList, ControlKind::PushButton, 0},
        {resources::kIdcMultiFile, ControlKind::CheckBox, 0},
        {resources::kIdcSerial, ControlKind::RadioButton, kGroupStart},
        {resources::kIdcBatch, ControlKind::RadioButton, 0},
        {resources::kIdcProgress, ControlKind::Label, 0},
        {resources::kIdcReplaceNames, ControlKind::CheckBox, 0},
    };
    win::ui::DialogModel dialog(dialogs::pageNumberingTemplate());
    for (const Expected& e : cases) {
        const win::ui::ControlState* control = dialog.control(e.id);
        ASSERT_NE(control, nullptr) << e.id;
        EXPECT_EQ(control->layout->kind, e.kind) << e.id;
        EXPECT_EQ(control->layout->style, e.style) << e.id;
    }
}

TEST(PageNumberingTemplate, ExecuteAndCloseAreTheDialogsOkAndCancel) {
    EXPECT_EQ(resources::kIdcExecute, win::ui::kIdOk) << "Enter runs the numbering";
    EXPECT_EQ(resources::kIdcClose, win::ui::kIdCancel) << "Escape and the close box close the dialog";
}

TEST(PageNumberingTemplate, RadioGroupsSubsetItemsAndFirstFocus) {
    win::ui::DialogModel dialog(dialogs::pageNumberingTemplate());
    EXPECT_EQ(dialog.radioGroupOf(resources::kIdcFooter), (std::vector<int>{resources::kIdcHeader, resources::kIdcFooter}));
    EXPECT_EQ(dialog.radioGroupOf(resources::kIdcAlignCenter), (std::vector<int>{resources::kIdcAlignLeft, resources::kIdcAlignCenter, resources::kIdcAlignRight}));
    EXPECT_EQ(dialog.radioGroupOf(resources::kIdcBatch), (std::vector<int>{resources::kIdcSerial, resources::kIdcBatch}));
    // The subset list's items stand in the order of PageSubset, which its selection is read as.
    ASSERT_EQ(dialog.itemCount(resources::kIdcSubset), 3);
    EXPECT_EQ(dialog.stringAt(resources::kIdcSubset, static_cast<int>(settings::PageSubset::All)), "全頁");
    EXPECT_EQ(dialog.stringAt(resources::kIdcSubset, static_cast<int>(settings::PageSubset::Even)), "偶数頁");
    EXPECT_EQ(dialog.stringAt(resources::kIdcSubset, static_cast<int>(settings::PageSubset::Odd)), "奇数頁");
    EXPECT_EQ(dialog.firstFocusableControl(), resources::kIdcFontList);
}

}  // namespace
}  // namespace quillmark
