// The version dialog: template 110 as laid out, the version line from the string table, the two
// fonts, blue-on-white link texts, the hand cursor over the link, the link opening the maker's
// address and the help button opening the help file.
#include "dialogs/version_dialog.h"

#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/version_dialog_ids.h"
#include "host/help_and_environment.h"
#include "support/scoped_environment.h"
#include "support/temp_dir.h"
#include "win/sys/cp932.h"
#include "win/sys/help_viewer.h"
#include "win/sys/shell_open.h"
#include "win/ui/backend.h"
#include "win/ui/scripted_backend.h"

namespace quillmark {
namespace {

using win::ui::ControlKind;
using win::ui::Rgb;

TEST(VersionDialogTemplateTest, LayoutAsDesigned) {
    const win::ui::DialogTemplate& t = versionDialogTemplate();
    EXPECT_EQ(t.id, 110);
    EXPECT_EQ(t.caption, "バージョン情報／ヘルプ");
    EXPECT_EQ(std::tie(t.width, t.height, t.fontName, t.fontSize), std::make_tuple(283, 139, std::string("MS UI Gothic"), 9));
    EXPECT_EQ(t.style, win::ui::kPopup | win::ui::kCaption | win::ui::kSystemMenu | win::ui::kModalFrame);

    struct Row { int id; ControlKind kind; std::string caption; int x, y, w, h; unsigned style; int image; };
    const std::vector<Row> expected = {
        {-1, ControlKind::Picture, "", 7, 7, 30, 30, 0, 111},
        {1035, ControlKind::Label, "Quillmark for PDF", 49, 6, 197, 17, 0, 0},
        {1037, ControlKind::Label, "Version x.x", 132, 29, 110, 8, 0, 0},
        {-1, ControlKind::Picture, "", 162, 100, 14, 12, 0, 113},
        {1038, ControlKind::Label, "Varnwell", 184, 97, 84, 8, 0, 0},
        {1039, ControlKind::Label, "URL: https://www.varnwell.example/quillmark/", 184, 107, 90, 8, win::ui::kNotify, 0},
        {1034, ControlKind::PushButton, "ヘルプ", 160, 120, 50, 14, 0, 0},
        {1, ControlKind::PushButton, "OK", 226, 120, 50, 14, win::ui::kDefaultButton, 0},
    };
    ASSERT_EQ(t.controls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& c = t.controls[i];
        const Row& e = expected[i];
        EXPECT_EQ(std::tie(c.id, c.kind, c.caption, c.x, c.y, c.width, c.height, c.style, c.imageId),
                  std::tie(e.id, e.kind, e.caption, e.x, e.y, e.w, e.h, e.style, e.image))
            << "control " << i;
    }
}

class VersionDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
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

TEST_F(VersionDialogTest, ShowsVersionFontsAndColours) {
    CVersionDialog dialog;
    bool inspected = false;
    ui_.script().in(kIddVersion).inspect([&](win::ui::Dialog&) {
        inspected = true;
        EXPECT_EQ(dialog.itemText(kIdcVersionLine), "Version 3.1") << "the template's placeholder is replaced";
        EXPECT_EQ(dialog.controlFont(kIdcProductTitle),
                  (LogicalFont{"Verdana", 24, 700, false, false, kAnsiCharSet, 0, kDraftQuality, 0}));
        EXPECT_EQ(dialog.controlFont(kIdcMakerName),
                  (LogicalFont{"Times New Roman", 14, 700, false, false, kShiftJisCharSet, 0, kDraftQuality, 0}));
        EXPECT_FALSE(dialog.controlFont(kIdcVersionLine)) << "the version line keeps the dialog's font";

        const Rgb white{255, 255, 255}, blue{0, 0, 205};
        EXPECT_EQ(dialog.OnCtlColor(0, ColorRequester::Dialog).brush, white);
        for (int id : {kIdcMakerName, kIdcMakerLink}) {
            ControlColors c = dialog.OnCtlColor(id, ColorRequester::Static);
            EXPECT_EQ(c.textColor, blue) << id;
            EXPECT_EQ(c.textBackground, white) << id;
            EXPECT_EQ(c.brush, white) << id;
        }
        for (int id : {kIdcProductTitle, kIdcVersionLine}) {
            ControlColors c = dialog.OnCtlColor(id, ColorRequester::Static);
            EXPECT_FALSE(c.textColor) << "default text colour for " << id;
            EXPECT_EQ(c.textBackground, white) << id;
        }
        ControlColors button = dialog.OnCtlColor(kIdcVersionHelp, ColorRequester::Other);
        EXPECT_FALSE(button.brush || button.textColor || button.textBackground) << "framework default";

        EXPECT_TRUE(dialog.OnSetCursor(kIdcMakerLink));
        EXPECT_EQ(dialog.cursor(), Cursor::Hand);
        EXPECT_FALSE(dialog.OnSetCursor(kIdcMakerName));
        EXPECT_EQ(dialog.cursor(), Cursor::Default);
    }).click(kIdcVersionOk);
    EXPECT_EQ(dialog.doModal(), win::ui::kIdOk);
    EXPECT_TRUE(inspected);
    EXPECT_TRUE(ui_.failures().empty()) << ui_.transcript().text();
    EXPECT_FALSE(dialog.backgroundBrush()) << "the brush goes with the window";
    EXPECT_FALSE(dialog.controlFont(kIdcProductTitle));
}

TEST_F(VersionDialogTest, LinkOpensTheMakersAddressAndHelpOpensTheHelpFile) {
    CVersionDialog dialog;
    ui_.script().in(kIddVersion).click(kIdcMakerLink).click(kIdcVersionHelp).click(kIdcVersionOk);
    EXPECT_EQ(dialog.doModal(), win::ui::kIdOk);
    EXPECT_EQ(opened_, std::vector<std::string>{"https://www.varnwell.example/quillmark/"});
    // No help file is installed under the temporary folder: the help message, and the dialog stays.
    auto boxes = ui_.transcript().entriesOf(win::ui::TranscriptEntry::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u) << ui_.transcript().text();
    EXPECT_EQ(boxes[0].text, win::sys::cp932ToUtf8(kHelpOpenFailedMessage));
    EXPECT_EQ(boxes[0].icon, "error");
    EXPECT_TRUE(helpShown_.empty());
    EXPECT_TRUE(ui_.failures().empty()) << ui_.transcript().text();
}

}  // namespace
}  // namespace quillmark
