// The page numbering dialog's template where the dialog's behaviour depends on it (the frame,
// ids and radio groups of every template are checked in dialog_templates_test.cpp).
#include "dialogs/page_numbering_template.h"

#include <vector>

#include <gtest/gtest.h>

#include "dialogs/resource_ids.h"
#include "settings/numbering_settings.h"
#include "win/ui/dialog_model.h"
#include "win/ui/message_box.h"

namespace quillmark {
namespace {

using win::ui::ControlKind;

// Each listed control must exist, and its style must equal the listed bits exactly, so an extra
// bit fails as surely as a missing one.
TEST(PageNumberingTemplate, ControlsAreOfTheKindAndStyleTheDialogWorksWith) {
    struct Expected {
        int id;
        ControlKind kind;
        unsigned style;
    };
    using namespace win::ui;
    // Radio buttons that start a group carry kGroupStart, while their following members carry
    // none.
    const Expected cases[] = {
        {kIdcFontList, ControlKind::DropDownList, kSorted},
        {kIdcColorButton, ControlKind::PushButton, kOwnerDraw},
        {kIdcHeader, ControlKind::RadioButton, kGroupStart},
        {kIdcAlignLeft, ControlKind::RadioButton, kGroupStart},
        {kIdcAlignCenter, ControlKind::RadioButton, 0},
        {kIdcFreePosition, ControlKind::CheckBox, 0},
        {kIdcDateFormat, ControlKind::DropDownCombo, 0},
        {kIdcDateFormatHelp, ControlKind::Edit, kReadOnly | kMultiLine | kVerticalScroll},
        {kIdcDateSample, ControlKind::Edit, kReadOnly},
        {kIdcFormat, ControlKind::DropDownCombo, 0},
        {kIdcBackup, ControlKind::CheckBox, 0},
        {kIdcExecute, ControlKind::PushButton, kDefaultButton},
        {kIdcClose, ControlKind::PushButton, 0},
        {kIdcDatePicker, ControlKind::DateTimePicker, 0},
        {kIdcSettingsFileName, ControlKind::Edit, kReadOnly},
        {kIdcFileList, ControlKind::PushButton, 0},
        {kIdcMultiFile, ControlKind::CheckBox, 0},
        {kIdcSerial, ControlKind::RadioButton, kGroupStart},
        {kIdcBatch, ControlKind::RadioButton, 0},
        {kIdcProgress, ControlKind::Label, 0},
        {kIdcReplaceNames, ControlKind::CheckBox, 0},
    };
    // The model is built from the template, so the checks see controls as the dialog itself would
    // create them.
    win::ui::DialogModel dialog(pageNumberingTemplate());
    for (const Expected& e : cases) {
        const win::ui::ControlState* control = dialog.control(e.id);
        // A missing id stops this case before the null control is dereferenced.
        ASSERT_NE(control, nullptr) << e.id;
        EXPECT_EQ(control->layout->kind, e.kind) << e.id;
        EXPECT_EQ(control->layout->style, e.style) << e.id;
    }
}

TEST(PageNumberingTemplate, ExecuteAndCloseAreTheDialogsOkAndCancel) {
    // Execute shares its id with kIdOk and Close shares its id with kIdCancel, so the dialog's
    // standard Enter and Escape handling reaches them.
    EXPECT_EQ(kIdcExecute, win::ui::kIdOk) << "Enter runs the numbering";
    EXPECT_EQ(kIdcClose, win::ui::kIdCancel) << "Escape and the close box close the dialog";
}

TEST(PageNumberingTemplate, RadioGroupsSubsetItemsAndFirstFocus) {
    win::ui::DialogModel dialog(pageNumberingTemplate());
    // Asking with any member returns the whole group in template order; kIdcFooter, for example,
    // gives header then footer.
    EXPECT_EQ(dialog.radioGroupOf(kIdcFooter), (std::vector<int>{kIdcHeader, kIdcFooter}));
    EXPECT_EQ(dialog.radioGroupOf(kIdcAlignCenter), (std::vector<int>{kIdcAlignLeft, kIdcAlignCenter, kIdcAlignRight}));
    EXPECT_EQ(dialog.radioGroupOf(kIdcBatch), (std::vector<int>{kIdcSerial, kIdcBatch}));
    // The subset list's items stand in the order of PageSubset, which its selection is read as.
    ASSERT_EQ(dialog.itemCount(kIdcSubset), 3);
    EXPECT_EQ(dialog.stringAt(kIdcSubset, static_cast<int>(PageSubset::All)), "全頁");
    EXPECT_EQ(dialog.stringAt(kIdcSubset, static_cast<int>(PageSubset::Even)), "偶数頁");
    EXPECT_EQ(dialog.stringAt(kIdcSubset, static_cast<int>(PageSubset::Odd)), "奇数頁");
    // The dialog opens with focus on the font list.
    EXPECT_EQ(dialog.firstFocusableControl(), kIdcFontList);
}

}  // namespace
}  // namespace quillmark
