// Help from the interactive host: the host finds the help beside its program (the build tree) or
// in the installation, and shows it with the desktop's program, or in a window of its own when
// there is no such program or it fails.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include <QTextBrowser>

#include "gui/help_location.h"
#include "gui/help_window.h"
#include "hostapp/gui/support/gui_rig.h"

namespace hostapp::gui {
namespace {

using testing::eventually;

TEST(HelpLocationTest, TheHelpBesideTheProgramInTheBuildTreeComesBeforeTheInstallation) {
    const std::string build = QUILLMARK_BINARY_DIR;
    const std::string program = std::filesystem::path(QUILLMARK_GUI_PATH).parent_path().string();
    const std::string plugin = std::filesystem::path(QUILLMARK_PLUGIN_PATH).parent_path().string();
    const std::vector<std::string> candidates = helpFolderCandidates(program, plugin, "/nonexistent/ProgramData");
    ASSERT_FALSE(candidates.empty());
    EXPECT_EQ(candidates.back(), "/nonexistent/ProgramData");
    EXPECT_EQ(folderHoldingHelp(candidates), build + "/ProgramData");
    // Without a help file anywhere, nothing is found; the installation alone is found when it has one.
    quillmark::testing::TempDir installed;
    EXPECT_EQ(folderHoldingHelp({installed.path()}), "");
    std::filesystem::create_directories(installed.path() + "/Varnwell/Quillmark");
    std::ofstream(installed.file("Varnwell/Quillmark/Quillmark.chm")) << "<html></html>";
    EXPECT_EQ(folderHoldingHelp(helpFolderCandidates("/nonexistent/bin", "", installed.path())), installed.path());
}

TEST(HelpLocationTest, AFolderTheUserChoseIsKept) {
    const testsupport::ScopedEnvironment chosen("QUILLMARK_COMMON_APPDATA", "/srv/help");
    EXPECT_EQ(pointPluginAtHelp({QUILLMARK_BINARY_DIR "/ProgramData"}), "/srv/help");
}

class HelpTest : public testing::GuiRig {
protected:
    void SetUp() override {
        GuiRig::SetUp();
        if (IsSkipped()) return;
        appData_.emplace("QUILLMARK_COMMON_APPDATA", std::nullopt);
        pointPluginAtHelp({QUILLMARK_BINARY_DIR "/ProgramData"});
    }
    void TearDown() override {
        if (QWidget* help = helpWindow()) delete help;
        GuiRig::TearDown();
    }

    // The plug-in's help item in the host's help menu.
    QAction* helpItem() { return window_->findChild<QAction*>(QStringLiteral("VARN:QMK_MenuShowHelp")); }

    // A program named xdg-open in a folder of its own that records what it was given and exits
    // with `status`; PATH holds that folder alone.
    void installOpener(int status) {
        const std::string folder = dir_.file("bin");
        std::filesystem::create_directories(folder);
        const std::string script = folder + "/xdg-open";
        std::ofstream(script) << "#!/bin/sh\necho \"$1\" > " << dir_.file("opened") << "\nexit " << status << "\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        path_.emplace("PATH", folder);
    }
    std::string opened() {
        std::ifstream file(dir_.file("opened"));
        std::string line;
        std::getline(file, line);
        return line;
    }

    std::optional<testsupport::ScopedEnvironment> appData_;
    std::optional<testsupport::ScopedEnvironment> path_;
};

TEST_F(HelpTest, TheDesktopsProgramShowsTheHelpWhenItCan) {
    installOpener(0);
    ASSERT_NE(helpItem(), nullptr);
    helpItem()->trigger();
    EXPECT_EQ(opened(), QUILLMARK_BINARY_DIR "/ProgramData/Varnwell/Quillmark/Quillmark.html");
    EXPECT_EQ(helpWindow(), nullptr);
}

// No program at all, or one that fails: the host's own window shows the Japanese help.
TEST_F(HelpTest, WithoutAWorkingDesktopProgramTheHostShowsTheHelpItself) {
    for (const bool programFails : {false, true}) {
        SCOPED_TRACE(programFails ? "xdg-open fails" : "no xdg-open");
        if (programFails) {
            installOpener(3);
        } else {
            path_.emplace("PATH", dir_.file("empty"));
        }
        ASSERT_NE(helpItem(), nullptr);
        int messages = 0;
        auto previous = win::ui::setMessageBoxPresenter([&](const win::ui::MessageBoxRequest& box) {
            ++messages;
            return box.defaultResult();
        });
        helpItem()->trigger();
        win::ui::setMessageBoxPresenter(previous);
        EXPECT_EQ(messages, 0) << "no failure message";
        auto* help = qobject_cast<QTextBrowser*>(helpWindow());
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_TRUE(help->toPlainText().contains(QStringLiteral("ページナンバリング")));
        EXPECT_EQ(help->windowTitle(), QStringLiteral("Quillmark ヘルプ"));
        delete help;
    }
}

}  // namespace
}  // namespace hostapp::gui
