#include "dialogs/name_replacement_template.h"

#include <vector>

#include <gtest/gtest.h>

namespace quillmark {
namespace {

TEST(NameReplacementTemplate, FrameTabOrderAndTheReplaceButtonAsDefault) {
    const win::ui::DialogTemplate& layout = nameReplacementTemplate();
    EXPECT_EQ(layout.id, 174);
    EXPECT_EQ(layout.caption, "ファイル名orパスの置換");
    EXPECT_EQ((std::vector<int>{layout.width, layout.height}), (std::vector<int>{427, 234}));
    EXPECT_EQ(layout.fontName, "MS UI Gothic");
    EXPECT_EQ(layout.fontSize, 9);

    std::vector<int> ids;
    std::vector<int> defaults;
    for (const win::ui::ControlTemplate& control : layout.controls) {
        ids.push_back(control.id);
        if (control.style & win::ui::kDefaultButton) defaults.push_back(control.id);
    }
    EXPECT_EQ(ids, (std::vector<int>{-1, 1075, -1, 1073, -1, 1074, 1076, 1056, 1081, 1083, 1082, 1078, 1, 2}));
    EXPECT_EQ(defaults, std::vector<int>{1076}) << "Enter in a pattern field replaces; OK is not the default";
    EXPECT_EQ(layout.controls[1].items, (std::vector<std::string>{"%fname% 置換", "%path% 置換"}));
    EXPECT_EQ(layout.controls[7].style & win::ui::kSingleSelection, 0u) << "several rows selectable";
}

}  // namespace
}  // namespace quillmark
