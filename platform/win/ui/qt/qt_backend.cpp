#include "win/ui/qt/qt_backend.h"

#include <algorithm>

#include <QApplication>
#include <QGuiApplication>
#include <QEventLoop>
#include <QTimer>

#include "win/ui/dialog.h"
#include "win/ui/qt/dialog_font.h"
#include "win/ui/qt/japanese_translations.h"
#include "win/ui/qt/qt_choosers.h"
#include "win/ui/qt/qt_message_box.h"
#include "win/ui/user_input.h"

namespace win::ui::qt {

QtBackend::QtBackend() {
    // Whoever made the application, its dialogs speak Japanese and use the Japanese UI face;
    // when it comes later, the first dialog sees to it.
    installJapaneseTranslations();
    installDialogFontSubstitutions();
}
QtBackend::~QtBackend() = default;

void QtBackend::setOwnerWidget(WindowHandle owner, QWidget* widget) {
    if (widget == nullptr) {
        owners_.erase(owner);
    } else {
        owners_[owner] = widget;
    }
}

DialogWindow* QtBackend::windowOf(const Dialog& dialog) const {
    for (const auto& window : windows_) {
        if (&window->dialog() == &dialog) {
            return window.get();
        }
    }
    return nullptr;
}

DialogWindow* QtBackend::frontWindow() const {
    return windows_.empty() ? nullptr : windows_.back().get();
}

QWidget* QtBackend::widgetOf(WindowHandle owner) const {
    if (owner == nullptr) {
        return nullptr;
    }
    for (const auto& window : windows_) {
        if (window->dialog().handle() == owner) {
            return window.get();
        }
    }
    const auto found = owners_.find(owner);
    return found != owners_.end() ? found->second.data() : nullptr;
}

void QtBackend::dialogOpened(Dialog& dialog) {
    if (qApp == nullptr) {
        return;  // no toolkit: runModalLoop ends the dialog
    }
    installJapaneseTranslations();
    windows_.push_back(std::make_unique<DialogWindow>(dialog, widgetOf(dialog.owner())));
}

void QtBackend::runModalLoop(Dialog& dialog) {
    DialogWindow* window = windowOf(dialog);
    if (window == nullptr) {
        dialog.endDialog(kIdCancel);
        return;
    }
    QEventLoop loop;
    window->setEndedCallback([&loop] { loop.quit(); });
    // A dialog may also be ended by what is not a user action (a timer, another window): look
    // for the end now and then as well.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        if (dialog.isEnded()) loop.quit();
    });
    watch.start(50);
    window->show();
    if (QGuiApplication::platformName() != QStringLiteral("offscreen")) {
        window->raise();  // the offscreen platform has no stacking and says so
    }
    window->activateWindow();
    if (QWidget* focused = window->widgetOf(dialog.focusId())) {
        focused->setFocus(Qt::OtherFocusReason);
    }
    while (!dialog.isEnded()) {
        loop.exec(QEventLoop::DialogExec);
        if (std::exception_ptr failure = window->takeFailure()) {
            window->setEndedCallback({});
            std::rethrow_exception(failure);
        }
        if (!dialog.isEnded()) {
            // The application is leaving its event loops: the user gives up on the dialog.
            UserInput(dialog).pressEscape();
            if (!dialog.isEnded()) {
                dialog.endDialog(kIdCancel);
            }
        }
    }
    window->setEndedCallback({});
}

void QtBackend::dialogClosed(Dialog& dialog) {
    const auto found = std::find_if(windows_.begin(), windows_.end(),
                                    [&](const auto& window) { return &window->dialog() == &dialog; });
    if (found == windows_.end()) {
        return;
    }
    std::unique_ptr<DialogWindow> window = std::move(*found);
    windows_.erase(found);
    // The modal loop has returned, so no signal of this window is being handled any more.
    window->hide();
    window.reset();
}

int QtBackend::showMessageBox(const MessageBoxRequest& request) {
    if (qApp == nullptr) {
        return request.defaultResult();
    }
    installJapaneseTranslations();
    return runMessageBox(request, widgetOf(request.owner));
}

std::optional<Rgb> QtBackend::chooseColor(const ColorChooserRequest& request) {
    if (qApp == nullptr) return std::nullopt;
    installJapaneseTranslations();
    return runColorChooser(request, widgetOf(request.owner));
}

std::optional<std::vector<std::string>> QtBackend::chooseFilesToOpen(const FileOpenRequest& request) {
    if (qApp == nullptr) return std::nullopt;
    installJapaneseTranslations();
    return runFileOpenChooser(request, widgetOf(request.owner));
}

std::optional<std::string> QtBackend::chooseFileToSave(const FileSaveRequest& request) {
    if (qApp == nullptr) return std::nullopt;
    installJapaneseTranslations();
    return runFileSaveChooser(request, widgetOf(request.owner));
}

std::optional<std::string> QtBackend::chooseFolder(const FolderChooserRequest& request) {
    if (qApp == nullptr) return std::nullopt;
    installJapaneseTranslations();
    return runFolderChooser(request, widgetOf(request.owner));
}

void QtBackend::pumpOnePendingMessage() {
    if (qApp != nullptr) {
        QCoreApplication::processEvents();
    }
}

}  // namespace win::ui::qt
