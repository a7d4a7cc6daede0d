#include "dialogs/page_numbering_template.h"

#include <vector>

#include <gtest/gtest.h>

#include "dialogs/resource_ids.h"
#include "win/ui/dialog_model.h"

namespace quillmark {
namespace {

using win::ui::ControlKind;

TEST(PageNumberingTemplate, DialogFrame) {
    const win::ui::DialogTemplate& layout = pageNumberingTemplate();
    EXPECT_EQ(layout.id, 106);
    EXPECT_EQ(layout.caption, "ページナンバリング");
    EXPECT_EQ(layout.width, 415);
    EXPECT_EQ(layout.height, 346);
    EXPECT_EQ(layout.fontName, "MS UI Gothic");
    EXPECT_EQ(layout.fontSize, 9);
    EXPECT_EQ(layout.controls.size(), 82u);
}

TEST(PageNumberingTemplate, ControlsWithIdsFollowTheTabOrder) {
    std::vector<int> ids;
    for (const win::ui::ControlTemplate& control : pageNumberingTemplate().controls) {
        if (control.id != win::ui::kNoControlId) ids.push_back(control.id);
    }
    const std::vector<int> expected{1000, 1001, 1013, 1006, 1008, 1027, 1016, 1017, 1018, 1019, 1020, 1022,
                                    1023, 1024, 1025, 1021, 1002, 1003, 1026, 1040, 1004, 1005, 1012, 1028,
                                    1031, 1030, 1029, 1032, 1033, 1,    2,    1048, 1052, 4,    1053, 5,
                                    3,    1057, 1059, 1061, 1062, 1067, 1054, 1080};
    EXPECT_EQ(ids, expected);
}

TEST(PageNumberingTemplate, KindsCaptionsPositionsAndStyles) {
    struct Expected {
        int id;
        ControlKind kind;
        const char* caption;
        int x, y, width, height;
        unsigned style;
    };
    using namespace win::ui;
    const Expected cases[] = {
        {1000, ControlKind::DropDownList, "", 38, 21, 159, 255, kSorted},
        {1013, ControlKind::PushButton, "", 109, 39, 25, 14, kOwnerDraw},
        {1016, ControlKind::RadioButton, "ヘッダ", 224, 36, 31, 10, kGroupStart},
        {1018, ControlKind::RadioButton, "左揃え", 224, 76, 33, 10, kGroupStart},
        {1019, ControlKind::RadioButton, "中央揃え", 224, 93, 39, 10, 0},
        {1021, ControlKind::CheckBox, "任意の位置に出力", 323, 20, 65, 10, 0},
        {1028, ControlKind::DropDownCombo, "", 302, 152, 100, 136, 0},
        {1029, ControlKind::Edit, "", 269, 189, 132, 54, kReadOnly | kMultiLine | kVerticalScroll},
        {1030, ControlKind::Edit, "", 320, 170, 72, 12, kReadOnly},
        {1032, ControlKind::DropDownCombo, "", 58, 244, 189, 86, 0},
        {1033, ControlKind::CheckBox, " バックアップファイルを作成する", 269, 268, 96, 10, 0},
        {1, ControlKind::PushButton, "実行", 307, 327, 50, 14, kDefaultButton},
        {2, ControlKind::PushButton, "閉じる", 358, 327, 50, 14, 0},
        {1048, ControlKind::DateTimePicker, "", 392, 169, 10, 13, 0},
        {1053, ControlKind::Edit, "", 112, 328, 135, 12, kReadOnly},
        {3, ControlKind::PushButton, "通し番号", 352, 301, 50, 14, 0},
        {1057, ControlKind::CheckBox, "", 269, 304, 8, 9, 0},
        {1061, ControlKind::RadioButton, "通し番号", 283, 304, 37, 9, kGroupStart},
        {1062, ControlKind::RadioButton, "一括", 323, 304, 26, 9, 0},
        {1067, ControlKind::Label, "スタティック", 120, 328, 185, 12, 0},
        {1080, ControlKind::CheckBox, "文字置換", 205, 277, 43, 10, 0},
    };
    win::ui::DialogModel dialog(pageNumberingTemplate());
    for (const Expected& e : cases) {
        const win::ui::ControlState* control = dialog.control(e.id);
        ASSERT_NE(control, nullptr) << e.id;
        const win::ui::ControlTemplate& t = *control->layout;
        EXPECT_EQ(t.kind, e.kind) << e.id;
        EXPECT_EQ(t.caption, e.caption) << e.id;
        EXPECT_EQ((std::vector<int>{t.x, t.y, t.width, t.height}), (std::vector<int>{e.x, e.y, e.width, e.height}))
            << e.id;
        EXPECT_EQ(t.style, e.style) << e.id;
    }
}

TEST(PageNumberingTemplate, RadioGroupsAndSubsetItems) {
    win::ui::DialogModel dialog(pageNumberingTemplate());
    EXPECT_EQ(dialog.radioGroupOf(kIdcFooter), (std::vector<int>{1016, 1017}));
    EXPECT_EQ(dialog.radioGroupOf(kIdcAlignCenter), (std::vector<int>{1018, 1019, 1020}));
    EXPECT_EQ(dialog.radioGroupOf(kIdcBatch), (std::vector<int>{1061, 1062}));
    ASSERT_EQ(dialog.itemCount(kIdcSubset), 3);
    EXPECT_EQ(dialog.stringAt(kIdcSubset, 0), "全頁");
    EXPECT_EQ(dialog.stringAt(kIdcSubset, 1), "偶数頁");
    EXPECT_EQ(dialog.stringAt(kIdcSubset, 2), "奇数頁");
    EXPECT_EQ(dialog.firstFocusableControl(), kIdcFontList);
}

}  // namespace
}  // namespace quillmark
