// What holds for every dialog template of the plug-in: the template carries its dialog's id, the
// dialogs share one frame style and font, every control lies inside its dialog, control ids are
// unique, Enter has exactly one default button, and radio buttons form well-made groups.
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/file_list_ids.h"
#include "dialogs/file_list_template.h"
#include "dialogs/name_replacement_ids.h"
#include "dialogs/name_replacement_template.h"
#include "dialogs/page_numbering_template.h"
#include "dialogs/page_size_list_ids.h"
#include "dialogs/page_size_list_template.h"
#include "dialogs/resource_ids.h"
#include "dialogs/version_dialog.h"
#include "dialogs/version_dialog_ids.h"

namespace quillmark {
namespace {

using win::ui::ControlKind;
using win::ui::ControlTemplate;
using win::ui::DialogTemplate;

struct TemplateCase {
    const char* name;
    const DialogTemplate& (*layout)();
    int dialogId;
};

void PrintTo(const TemplateCase& c, std::ostream* out) { *out << c.name; }

const TemplateCase kTemplates[] = {
    {"PageNumbering", pageNumberingTemplate, kIddPageNumbering},
    {"NameReplacement", nameReplacementTemplate, kIddNameReplacement},
    {"PageSizeList", pageSizeListTemplate, kIddPageSizeList},
    {"FileList", fileListTemplate, kIddFileList},
    {"Version", versionDialogTemplate, kIddVersion},
};

// How a failure names a control: its place in the template and its id.
std::string named(const ControlTemplate& control, std::size_t index) {
    return "control " + std::to_string(index) + " (id " + std::to_string(control.id) + ")";
}

bool isRadio(const ControlTemplate& control) { return control.kind == ControlKind::RadioButton; }

class DialogTemplates : public ::testing::TestWithParam<TemplateCase> {
protected:
    const DialogTemplate& layout() const { return GetParam().layout(); }
};

TEST_P(DialogTemplates, CarryTheirDialogsIdInTheSharedFrameAndFont) {
    const DialogTemplate& reference = pageNumberingTemplate();
    EXPECT_EQ(layout().id, GetParam().dialogId);
    EXPECT_EQ(layout().style, win::ui::kPopup | win::ui::kCaption | win::ui::kSystemMenu | win::ui::kModalFrame)
        << "a modal frame whose close box cancels";
    EXPECT_EQ(layout().fontName, reference.fontName);
    EXPECT_EQ(layout().fontSize, reference.fontSize);
    EXPECT_FALSE(layout().caption.empty());
}

TEST_P(DialogTemplates, EveryControlLiesInsideTheFrame) {
    const DialogTemplate& t = layout();
    for (std::size_t i = 0; i < t.controls.size(); ++i) {
        const ControlTemplate& c = t.controls[i];
        EXPECT_GT(c.width, 0) << named(c, i);
        EXPECT_GT(c.height, 0) << named(c, i);
        EXPECT_GE(c.x, 0) << named(c, i);
        EXPECT_GE(c.y, 0) << named(c, i);
        EXPECT_LE(c.x + c.width, t.width) << named(c, i);
        EXPECT_LE(c.y + c.height, t.height) << named(c, i);
    }
}

TEST_P(DialogTemplates, ControlIdsAreUniqueExceptForStaticControls) {
    std::set<int> seen;
    const std::vector<ControlTemplate>& controls = layout().controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& c = controls[i];
        if (c.id == win::ui::kNoControlId) {
            EXPECT_FALSE(win::ui::takesFocus(c.kind)) << named(c, i) << ": a control the user works needs an id";
            continue;
        }
        EXPECT_TRUE(seen.insert(c.id).second) << named(c, i) << " repeats an id";
    }
}

TEST_P(DialogTemplates, EnterHasExactlyOneDefaultPushButton) {
    std::vector<int> defaults;
    for (const ControlTemplate& c : layout().controls) {
        if (c.style & win::ui::kDefaultButton) {
            EXPECT_EQ(c.kind, ControlKind::PushButton) << c.id;
            defaults.push_back(c.id);
        }
    }
    EXPECT_EQ(defaults.size(), 1u);
}

// A group starts with a radio button that begins a group, its other members are the radio buttons
// that follow it directly, and a group offers a choice of at least two.
TEST_P(DialogTemplates, RadioGroupsStartWithAGroupRadioAndKeepTheirMembersTogether) {
    const std::vector<ControlTemplate>& controls = layout().controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& c = controls[i];
        if (!isRadio(c)) continue;
        const bool followsRadio = i > 0 && isRadio(controls[i - 1]);
        const bool startsGroup = (c.style & win::ui::kGroupStart) != 0;
        EXPECT_TRUE(startsGroup || followsRadio) << named(c, i) << " is cut off from its group";
        if (startsGroup) {
            const bool hasMember = i + 1 < controls.size() && isRadio(controls[i + 1]) &&
                                   (controls[i + 1].style & win::ui::kGroupStart) == 0;
            EXPECT_TRUE(hasMember) << named(c, i) << " starts a group of one";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PlugIn, DialogTemplates, ::testing::ValuesIn(kTemplates),
                         [](const ::testing::TestParamInfo<TemplateCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmark
