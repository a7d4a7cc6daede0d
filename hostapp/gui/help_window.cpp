#include "gui/help_window.h"

#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>

#include "win/sys/program_launch.h"

namespace hostapp::gui {
namespace {

// How long the desktop's program may take to say that it failed. A program still running after
// that is showing the document itself (a browser in the foreground) and is left to run.
constexpr int kStartWaitMs = 3000;
constexpr int kFailureWaitMs = 2000;

QPointer<QTextBrowser>& openHelpWindow() {
    static QPointer<QTextBrowser> window;
    return window;
}

bool showWithDesktopProgram(const std::string& utf8Path) {
    const std::string program = win::sys::findProgramOnPath({"xdg-open", "sensible-browser"});
    if (program.empty()) return false;
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QString::fromStdString(program), {QString::fromStdString(utf8Path)});
    if (!process->waitForStarted(kStartWaitMs)) {
        delete process;
        return false;
    }
    if (process->waitForFinished(kFailureWaitMs)) {
        const bool shown = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        delete process;
        return shown;
    }
    // Still running: it shows the document; it is left to end on its own.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return true;
}

}  // namespace

bool showHelpWindow(const std::string& utf8Path) {
    const QString path = QString::fromStdString(utf8Path);
    if (!QFile::exists(path)) return false;
    QPointer<QTextBrowser>& window = openHelpWindow();
    if (window == nullptr) {
        window = new QTextBrowser;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setObjectName(QStringLiteral("helpWindow"));
        window->setWindowTitle(QStringLiteral("Quillmark ヘルプ"));
        window->setOpenExternalLinks(true);
        QSize size(760, 820);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
        }
        window->resize(size);
    }
    // The help may carry the name of a compiled help file and still be HTML inside.
    window->setSource(QUrl::fromLocalFile(path), QTextDocument::HtmlResource);
    window->show();
    window->raise();
    window->activateWindow();
    return !window->toPlainText().isEmpty();
}

QWidget* helpWindow() {
    return openHelpWindow().data();
}

bool showHelpDocument(const std::string& utf8Path) {
    return showWithDesktopProgram(utf8Path) || showHelpWindow(utf8Path);
}

}  // namespace hostapp::gui
