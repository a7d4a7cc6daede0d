// The page size list's template where the dialog's behaviour depends on it (the frame, ids and
// radio groups of every template are checked in dialog_templates_test.cpp).
#include "dialogs/page_size_list_template.h"

#include <gtest/gtest.h>

#include "dialogs/page_size_list_ids.h"
#include "win/ui/message_box.h"

namespace quillmark {
namespace {

using namespace win::ui;

TEST(PageSizeListTemplate, OkAndTheListOfGroupsOnly) {
    const DialogTemplate& layout = pageSizeListTemplate();
    ASSERT_EQ(layout.controls.size(), 2u) << "no cancel button: Escape and the close box cancel";

    const ControlTemplate& ok = layout.controls[0];
    EXPECT_EQ(ok.id, kIdOk);
    EXPECT_EQ(ok.kind, ControlKind::PushButton);
    EXPECT_EQ(ok.style, kDefaultButton);

    const ControlTemplate& list = layout.controls[1];
    EXPECT_EQ(list.id, kIdcPageSizeList);
    EXPECT_EQ(list.kind, ControlKind::ListView);
    EXPECT_EQ(list.style, kSingleSelection | kShowSelectionAlways | kNoSortHeader) << "one range is picked at a time";
}

}  // namespace
}  // namespace quillmark
