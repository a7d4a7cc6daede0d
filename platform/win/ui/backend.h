#pragma once

#include <optional>
#include <string>
#include <vector>

#include "win/export.h"
#include "win/ui/choosers.h"
#include "win/ui/message_box.h"
#include "win/ui/message_pump.h"

// What presents dialogs to a user: a toolkit, or a script acting as the user. The application
// installs one backend at start; message boxes, choosers and message pumping go to it.
namespace win::ui {

class Dialog;

class QMWIN_API Backend {
public:
    virtual ~Backend();

    // The dialog's controls exist (Dialog::doModal made them); its onInitDialog runs next.
    virtual void dialogOpened(Dialog& dialog) = 0;
    // Lets the user act on the dialog until dialog.isEnded(); must not return before.
    virtual void runModalLoop(Dialog& dialog) = 0;
    // The dialog has ended and its onDestroy has run.
    virtual void dialogClosed(Dialog& dialog) = 0;

    virtual int showMessageBox(const MessageBoxRequest& request) = 0;
    virtual std::optional<Rgb> chooseColor(const ColorChooserRequest& request) = 0;
    virtual std::optional<std::vector<std::string>> chooseFilesToOpen(const FileOpenRequest& request) = 0;
    virtual std::optional<std::string> chooseFileToSave(const FileSaveRequest& request) = 0;
    virtual std::optional<std::string> chooseFolder(const FolderChooserRequest& request) = 0;
    // Handles at most one pending user action or event.
    virtual void pumpOnePendingMessage() = 0;
};

// The installed backend, or null.
QMWIN_API Backend* currentBackend();

// Installs a backend for its lifetime: dialogs, choosers, message boxes (setMessageBoxPresenter)
// and message pumping (setMessagePump) go to it. The previous backend, presenter and pump come
// back when the installation ends. Installations nest; end them in reverse order.
class QMWIN_API BackendInstallation {
public:
    explicit BackendInstallation(Backend& backend);
    ~BackendInstallation();
    BackendInstallation(const BackendInstallation&) = delete;
    BackendInstallation& operator=(const BackendInstallation&) = delete;

private:
    Backend* previousBackend_;
    MessageBoxPresenter previousPresenter_;
    MessagePump previousPump_;
};

}  // namespace win::ui
