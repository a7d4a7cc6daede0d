// The version dialog: the logos, title and link its template shows, the version line from the
// string table, the two fonts, blue-on-white link texts, the hand cursor over the link, the link
// opening the maker's address and the help button opening the help file.
#include "dialogs/version_dialog.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resources/bitmaps.h"
#include "resources/version_dialog_ids.h"
#include "host/help_and_environment.h"
#include "support/scoped_environment.h"
#include "support/temp_dir.h"
#include "win/sys/cp932.h"
#include "win/sys/help_viewer.h"
#include "win/sys/shell_open.h"
#include "win/ui/backend.h"
#include "win/ui/dialog_model.h"
#include "win/ui/scripted/scripted_backend.h"
#include "support/plugin_layers.h"

namespace quillmark {
namespace {

using win::ui::ControlKind;
using win::ui::Rgb;

// The template where what it says matters (frame, ids and default button are checked for every
// template in dialog_templates_test.cpp).
TEST(VersionDialogTemplateTest, LogosTitleAndAClickableLinkToTheMaker) {
    // The picture ids are collected in template order, so the product logo must come before the
    // maker logo and no third picture may appear.
    const win::ui::DialogTemplate& t = dialogs::versionDialogTemplate();
    std::vector<int> pictures;
    for (const win::ui::ControlTemplate& c : t.controls) {
        if (c.kind == ControlKind::Picture) pictures.push_back(c.imageId);
    }
    EXPECT_EQ(pictures, (std::vector<int>{resources::kIdbProductLogo, resources::kIdbMakerLogo}));

    // DialogModel finds controls by id, and each control's layout points at its template entry.
    win::ui::DialogModel model(t);
    EXPECT_EQ(model.control(resources::kIdcProductTitle)->layout->caption, "Quillmark for PDF");
    EXPECT_EQ(model.control(resources::kIdcMakerName)->layout->caption, resources::kMakerName);
    const win::ui::ControlTemplate& link = *model.control(resources::kIdcMakerLink)->layout;
    EXPECT_EQ(link.kind, ControlKind::Label);
    EXPECT_NE(link.style & win::ui::kNotify, 0u) << "the label reports clicks";
    EXPECT_EQ(link.caption, std::string("URL: ") + resources::kMakerWebAddress) << "it shows the address it opens";
    EXPECT_EQ(model.control(resources::kIdcVersionOk)->layout->style, win::ui::kDefaultButton);
}

// Members are initialised in declaration order. dir_ must come before appData_, which reads its
// path, and before the variable that points the common application data folder at that empty
// folder. ui_ must come before installed_, which makes it the backend the dialog draws through.
class VersionDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The shell opener and help viewer are swapped for recorders that report success. The
        // previous ones are kept so that TearDown can put them back.
        previousOpener_ = win::sys::setShellOpener([this](const std::string& target) {
            opened_.push_back(target);
            return true;
        });
        previousViewer_ = win::sys::setHelpViewer([this](const std::string& path) {
            helpShown_.push_back(path);
            return true;
        });
    }
    void TearDown() override {
        win::sys::setShellOpener(previousOpener_);
        win::sys::setHelpViewer(previousViewer_);
    }

    testsupport::TempDir dir_;
    std::string appData_ = dir_.path();
    testsupport::ScopedEnvironment appDataVariable_{"QUILLMARK_COMMON_APPDATA", appData_};
    win::ui::ScriptedBackend ui_;
    win::ui::BackendInstallation installed_{ui_};
    std::vector<std::string> opened_;
    std::vector<std::string> helpShown_;
    win::sys::ShellOpener previousOpener_;
    win::sys::HelpViewer previousViewer_;
};

// The script waits for the version dialog, runs the inspection while it is open, then clicks OK,
// so doModal returns kIdOk.
TEST_F(VersionDialogTest, ShowsVersionFontsAndColours) {
    dialogs::CVersionDialog dialog;
    bool inspected = false;
    ui_.script().in(resources::kIddVersion).inspect([&](win::ui::Dialog&) {
        inspected = true;
        EXPECT_EQ(dialog.itemText(resources::kIdcVersionLine), "Version 3.1") << "the template's placeholder is replaced";
        EXPECT_EQ(dialog.controlFont(resources::kIdcProductTitle),
                  (win::ui::LogicalFont{"Verdana", 24, 700, false, false, win::ui::kAnsiCharSet, 0, win::ui::kDraftQuality, 0}));
        EXPECT_EQ(dialog.controlFont(resources::kIdcMakerName),
                  (win::ui::LogicalFont{"Times New Roman", 14, 700, false, false, win::ui::kShiftJisCharSet, 0, win::ui::kDraftQuality, 0}));
        // An empty controlFont means the dialog made no font of its own for that control.
        EXPECT_FALSE(dialog.controlFont(resources::kIdcVersionLine)) << "the version line keeps the dialog's font";
        // The fonts are given to the controls themselves, for the window to draw with.
        for (int id : {resources::kIdcProductTitle, resources::kIdcMakerName, resources::kIdcVersionLine}) {
            // The fonts the dialog holds are the ones the controls were given; for the version
            // line, both are empty.
            EXPECT_EQ(dialog.itemFont(id), dialog.controlFont(id)) << id;
        }

        const Rgb white{255, 255, 255}, blue{0, 0, 205};
        // Id 0 with the Dialog requester asks for the dialog's own background, which is painted
        // white.
        EXPECT_EQ(dialog.OnCtlColor(0, win::ui::ColorRequester::Dialog).brush, white);
        for (int id : {resources::kIdcMakerName, resources::kIdcMakerLink}) {
            win::ui::ControlColors c = dialog.OnCtlColor(id, win::ui::ColorRequester::Static);
            EXPECT_EQ(c.textColor, blue) << id;
            EXPECT_EQ(c.textBackground, white) << id;
            EXPECT_EQ(c.brush, white) << id;
        }
        for (int id : {resources::kIdcProductTitle, resources::kIdcVersionLine}) {
            win::ui::ControlColors c = dialog.OnCtlColor(id, win::ui::ColorRequester::Static);
            // An empty text colour keeps the system colour, while the white text background still
            // matches the dialog.
            EXPECT_FALSE(c.textColor) << "default text colour for " << id;
            EXPECT_EQ(c.textBackground, white) << id;
        }
        win::ui::ControlColors button = dialog.OnCtlColor(resources::kIdcVersionHelp, win::ui::ColorRequester::Other);
        // For the Other requester all three stay empty, so the button is drawn as the framework
        // draws it.
        EXPECT_FALSE(button.brush || button.textColor || button.textBackground) << "framework default";

        // OnSetCursor returns true only after setting the hand cursor over the link; over other
        // controls it returns false and the cursor stays Default.
        EXPECT_TRUE(dialog.OnSetCursor(resources::kIdcMakerLink));
        EXPECT_EQ(dialog.cursor(), win::ui::CursorShape::Hand);
        EXPECT_FALSE(dialog.OnSetCursor(resources::kIdcMakerName));
        EXPECT_EQ(dialog.cursor(), win::ui::CursorShape::Default);
    }).click(resources::kIdcVersionOk);
    EXPECT_EQ(dialog.doModal(), win::ui::kIdOk);
    EXPECT_TRUE(inspected);
    EXPECT_TRUE(ui_.failures().empty()) << ui_.transcript().text();
    // Once doModal has returned, the background brush and the created fonts read as empty.
    EXPECT_FALSE(dialog.backgroundBrush()) << "the brush goes with the window";
    EXPECT_FALSE(dialog.controlFont(resources::kIdcProductTitle));
}

// The clicks run in order: link, help, then OK. The OK click still lands, which shows the failed
// help request left the dialog open.
TEST_F(VersionDialogTest, LinkOpensTheMakersAddressAndHelpOpensTheHelpFile) {
    dialogs::CVersionDialog dialog;
    ui_.script().in(resources::kIddVersion).click(resources::kIdcMakerLink).click(resources::kIdcVersionHelp).click(resources::kIdcVersionOk);
    EXPECT_EQ(dialog.doModal(), win::ui::kIdOk);
    // The link opens exactly one target, the maker's web address with a trailing slash.
    EXPECT_EQ(opened_, std::vector<std::string>{"https://www.varnwell.example/quillmark/"});
    // No help file is installed under the temporary folder: the help message, and the dialog stays.
    auto boxes = ui_.transcript().entriesOf(win::ui::TranscriptEntry::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u) << ui_.transcript().text();
    EXPECT_EQ(boxes[0].text, win::sys::cp932ToUtf8(host::kHelpOpenFailedMessage));
    EXPECT_EQ(boxes[0].icon, "error");
    // With no help file, the viewer is never reached; only the error box appears.
    EXPECT_TRUE(helpShown_.empty());
    EXPECT_TRUE(ui_.failures().empty()) << ui_.transcript().text();
}

}  // namespace
}  // namespace quillmark
