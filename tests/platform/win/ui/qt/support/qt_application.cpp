/*
 * Makes the test program's single QApplication lazily and only after checking that the Qt platform
 * plugin it would load exists, so a missing plugin gives null instead of a Qt abort.
 * platformAvailable settles the platform name, defaulting the environment variable to offscreen,
 * and looks for the plugin file; qtApplication runs that check once, pins the scale variables,
 * then builds the application and sets the Japanese locale, dialog fonts and translations on it.
 */
#include "platform/win/ui/qt/support/qt_application.h"

#include <cstdlib>
#include <string>

#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>

#include "win/ui/qt/dialog_font.h"
#include "win/ui/qt/japanese_translations.h"

namespace win::ui::qt::testing {
namespace {

bool platformAvailable() {
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    // Writing the default into the environment makes the QApplication built later load the same
    // platform that was checked here.
    if (chosen == nullptr || *chosen == '\0') {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        chosen = "offscreen";
    }
    // Options may follow a colon, so only the part before it names the plugin: "offscreen:x" gives
    // "offscreen"; with no colon find answers npos and the whole string is kept.
    const std::string name = std::string(chosen).substr(0, std::string(chosen).find(':'));
    // xcb cannot open without an X display, so it counts as unavailable when DISPLAY is unset.
    if (name == "xcb" && std::getenv("DISPLAY") == nullptr) {
        return false;
    }
    // Offscreen, for example, is looked for as <plugins>/platforms/libqoffscreen.so; only the
    // file's existence is tested, not whether it loads.
    const QString plugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libq") +
                           QString::fromStdString(name) + QStringLiteral(".so");
    return QFileInfo::exists(plugin);
}

}  // namespace

QApplication* qtApplication() {
    // The static initialiser runs the lambda once; a null answer stays null, so later calls
    // neither check again nor retry.
    static QApplication* application = []() -> QApplication* {
        if (!platformAvailable()) {
            return nullptr;
        }
        // Screenshots are compared pixel for pixel: one device pixel per logical pixel.
        ::setenv("QT_SCALE_FACTOR", "1", 1);
        ::setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
        // Static because the QApplication holds on to argc and argv for as long as it lives.
        static int argc = 1;
        static char name[] = "quillmark-tests";
        static char* argv[] = {name, nullptr};
        // Built after the scale variables are set, since Qt reads them when the application is
        // constructed; it is never deleted and lasts until the process ends.
        auto* app = new QApplication(argc, argv);
        QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
        installDialogFontSubstitutions();
        installJapaneseTranslations();
        return app;
    }();
    return application;
}

}  // namespace win::ui::qt::testing
