// `quillmark-gui [FILE]` (also reached as `quillmark gui [FILE]`): the interactive PDF host. It
// loads the plug-in through the handshake, shows the host's menus and the plug-in's toolbar,
// and presents the plug-in's dialogs as real windows.
#include <cstdio>
#include <cstring>
#include <string>

#include <QApplication>
#include <QLocale>
#include <QMessageBox>

#include "gui/main_window.h"
#include "loader/install_layout.h"
#include "loader/plugin_loader.h"
#include "tables/host.h"
#include "win/ui/backend.h"
#include "win/ui/qt/dialog_font.h"
#include "win/ui/qt/japanese_translations.h"
#include "win/ui/qt/qt_backend.h"

#ifndef QUILLMARK_PLUGIN_DIR
#define QUILLMARK_PLUGIN_DIR "."
#endif

namespace {

constexpr char kUsage[] = "Usage: quillmark gui [FILE]\n"
                          "Opens the interactive host (Qt) with the plug-in loaded, and FILE (a PDF) if given.\n"
                          "The plug-in is loaded from $QUILLMARK_PLUGIN_DIR, else from ../lib/quillmark beside the\n"
                          "program when installed, else from the build's plug-in folder.\n";

std::string pluginFolder() { return hostapp::loader::pluginFolder(QUILLMARK_PLUGIN_DIR); }

}  // namespace

int main(int argc, char** argv) {
    // As a subcommand of `quillmark`, the word "gui" comes first.
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "gui") == 0) first = 2;
    if (argc > first && (std::strcmp(argv[first], "--help") == 0 || std::strcmp(argv[first], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc > first + 1) {
        std::fprintf(stderr, "quillmark: gui takes one file at most\n%s", kUsage);
        return 2;
    }

    hostapp::loader::useInstalledDataFolder();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmark"));
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    win::ui::qt::installDialogFontSubstitutions();
    win::ui::qt::installJapaneseTranslations();

    win::ui::qt::QtBackend ui;
    win::ui::BackendInstallation installed(ui);
    hostapp::tables::Host host;
    hostapp::loader::PluginLoader loader(host);
    const hostapp::loader::LoadResult loaded = loader.loadFromFolder(pluginFolder());

    int status = 0;
    {
        hostapp::gui::MainWindow window(host, ui);
        window.show();
        if (loaded != hostapp::loader::LoadResult::Loaded) {
            std::string why = std::string(hostapp::loader::describe(loaded)) + " (plug-in folder " + pluginFolder() + ")";
            if (!loader.openError().empty()) why += ": " + loader.openError();
            QMessageBox::warning(&window, QStringLiteral("Quillmark"), QString::fromStdString(why));
        }
        if (argc > first) {
            window.openFile(QString::fromLocal8Bit(argv[first]));
        }
        status = QApplication::exec();
    }
    // The plug-in goes before the host and the backend it shows its windows with.
    loader.unload();
    return status;
}
