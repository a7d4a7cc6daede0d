#include "dialogs/page_size_list_template.h"

#include <vector>

#include <gtest/gtest.h>

#include "dialogs/page_size_list_ids.h"

namespace quillmark {
namespace {

using namespace win::ui;

TEST(PageSizeListTemplate, FrameAndControlsInTabOrder) {
    const DialogTemplate& layout = pageSizeListTemplate();
    EXPECT_EQ(layout.id, 109);
    EXPECT_EQ(layout.caption, "ページサイズ一覧");
    EXPECT_EQ(layout.width, 222);
    EXPECT_EQ(layout.height, 141);
    EXPECT_EQ(layout.fontName, "MS UI Gothic");
    EXPECT_EQ(layout.fontSize, 9);
    EXPECT_EQ(layout.style, kPopup | kCaption | kSystemMenu | kModalFrame);
    ASSERT_EQ(layout.controls.size(), 2u);

    const ControlTemplate& ok = layout.controls[0];
    EXPECT_EQ(ok.id, 1);
    EXPECT_EQ(ok.kind, ControlKind::PushButton);
    EXPECT_EQ(ok.caption, "OK");
    EXPECT_EQ((std::vector<int>{ok.x, ok.y, ok.width, ok.height}), (std::vector<int>{85, 120, 50, 14}));
    EXPECT_EQ(ok.style, kDefaultButton);

    const ControlTemplate& list = layout.controls[1];
    EXPECT_EQ(list.id, 1015);
    EXPECT_EQ(list.kind, ControlKind::ListView);
    EXPECT_EQ((std::vector<int>{list.x, list.y, list.width, list.height}), (std::vector<int>{7, 7, 208, 103}));
    EXPECT_EQ(list.style, kSingleSelection | kShowSelectionAlways | kNoSortHeader);
}

}  // namespace
}  // namespace quillmark
