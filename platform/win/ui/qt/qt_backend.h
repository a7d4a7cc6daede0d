#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "win/ui/backend.h"
#include "win/ui/qt/dialog_window.h"
#include "win/ui/qt/export.h"
#include "win/ui/qt/top_level_windows.h"

// The interactive backend: every modal dialog is a real window of the Qt widgets, message boxes
// and the common choosers are Qt's, and pumping one message processes the pending events once.
// A QApplication must exist while it is installed.
//
//     QApplication app(argc, argv);
//     win::ui::qt::QtBackend ui;
//     win::ui::BackendInstallation installed(ui);
//     ui.setOwnerWidget(host.mainWindow(), &mainWindow);   // owners that are no dialogs
namespace win::ui::qt {

class QMWIN_QT_API QtBackend : public Backend {
public:
    QtBackend();
    ~QtBackend() override;
    QtBackend(const QtBackend&) = delete;
    QtBackend& operator=(const QtBackend&) = delete;

    // The widget that stands for a window handle of the application (its main window), so that
    // dialogs and boxes it owns are placed over it. Null forgets the handle.
    void setOwnerWidget(WindowHandle owner, QWidget* widget);

    // The window of an open dialog, or null.
    DialogWindow* windowOf(const Dialog& dialog) const;
    // The window of the dialog opened last and still open, or null.
    DialogWindow* frontWindow() const;

    void dialogOpened(Dialog& dialog) override;
    // Shows the window and runs a nested event loop until the dialog has ended, as QDialog::exec.
    void runModalLoop(Dialog& dialog) override;
    void dialogClosed(Dialog& dialog) override;

    int showMessageBox(const MessageBoxRequest& request) override;
    std::optional<Rgb> chooseColor(const ColorChooserRequest& request) override;
    std::optional<std::vector<std::string>> chooseFilesToOpen(const FileOpenRequest& request) override;
    std::optional<std::string> chooseFileToSave(const FileSaveRequest& request) override;
    std::optional<std::string> chooseFolder(const FolderChooserRequest& request) override;
    // QCoreApplication::processEvents(): what is pending, without waiting.
    void pumpOnePendingMessage() override;

    // The widget a window handle stands for: a dialog's window, a top-level window of the
    // platform or an owner widget; else null.
    QWidget* widgetOf(WindowHandle owner) const;

private:
    TopLevelWindows topLevelWindows_;  // the platform's windows, shown while this backend lives
    std::vector<std::unique_ptr<DialogWindow>> windows_;  // opening order
    std::map<WindowHandle, QPointer<QWidget>> owners_;
};

}  // namespace win::ui::qt
