#pragma once

#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include <QImage>
#include <QMenu>
#include <QString>

#include "gui/main_window.h"
#include "integration/support/pdf_files.h"
#include "loader/plugin_loader.h"
#include "platform/win/ui/qt/support/qt_application.h"
#include "support/scoped_environment.h"
#include "tables/host.h"
#include "win/ui/backend.h"
#include "win/ui/qt/qt_backend.h"

// The interactive host as a user meets it: the real plug-in loaded through the handshake, the
// main window over a fresh host, on the offscreen platform, with the registry and the
// application's settings in a temporary folder.
namespace hostapp::gui::testing {

class GuiRig : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes a new main window (the old one goes first, as at the end of a session).
    void reopenWindow();
    // The plug-in's submenu in the host's plug-in menu, or null.
    QMenu* pluginMenu();
    // Runs the plug-in's page numbering command; `inDialog` acts in its window while it is open.
    // The dialog is closed afterwards if `inDialog` left it open.
    void runPageNumbering(const std::function<void(win::ui::qt::DialogWindow&)>& inDialog);
    // Writes a document of `pages` US Letter pages, page k holding a filled square k+1 times as tall.
    std::string writePages(const std::string& name, int pages);

    quillmark::testing::TempDir dir_;
    testsupport::ScopedEnvironment registry_{"QUILLMARK_REGISTRY_DIR", dir_.file("registry")};
    std::string path_;  // two pages: a blue square, then an empty page
    win::ui::qt::QtBackend ui_;
    std::optional<win::ui::BackendInstallation> installed_;
    tables::Host host_;
    loader::PluginLoader loader_{host_};
    std::optional<MainWindow> window_;
};

// Counts the pixels of an image that are not white.
int inkedPixels(const QImage& image);
// Counts the pixels of an image that are dark (text, lines).
int darkPixels(const QImage& image);
// Waits (events running) until `condition` holds; false when it never did.
bool eventually(const std::function<bool()>& condition);
// Answers the next application-modal window (a message box or a chooser) once it is shown.
void whenModalOpens(std::function<void(QWidget*)> answer);
// Types text into the focused line edit as an input method commits it (Japanese included).
void typeInto(QWidget* edit, const QString& text);
// Where a screenshot named `name` goes: $QUILLMARK_SCREENSHOT_DIR when set (docs/screenshots/
// to renew the documentation's pictures), else screenshots/ in the build folder.
std::string screenshotFile(const char* name);
// Clicks a dialog's control.
void clickControl(win::ui::qt::DialogWindow& dialog, int controlId);
// Picks `font` in the page numbering dialog's font list as a user's pick does, then presses 実行;
// a missing control or font fails the test.
void pickFontAndExecute(win::ui::qt::DialogWindow& dialog, const QString& font);

}  // namespace hostapp::gui::testing
