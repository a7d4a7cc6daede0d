/*
 * The interactive host's main window, which joins the host's tables to Qt. It builds the menu bar
 * and toolbars from the host's menus, adding its own File and View commands. It opens, saves and
 * closes documents through the host. After each step, refresh shows the active document in the
 * DocumentView, updates every command's enabled state and sets the title. Commands run through
 * runCommand, which reports their errors, alerts and warnings before refreshing.
 */
#include "gui/main_window.h"

#include <exception>

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QStringList>
#include <QToolBar>

#include "gui/document_menu.h"
#include "gui/host_commands.h"
#include "gui/stamp_removal_command.h"
#include "gui/stamp_warnings_message.h"
#include "hostsdk/host_error.h"
#include "tables/error_texts.h"
#include "tables/host_object_guard.h"
#include "tables/host_paths.h"
#include "tables/host_tables.h"
#include "tables/missing_glyph_warning.h"
#include "win/sys/cp932.h"
#include "win/ui/qt/qt_text.h"

namespace hostapp::gui {
namespace {

// Marks the toolbars built from the host, so that a rebuild removes only those.
constexpr char kToolbarPrefix[] = "host toolbar ";

QString applicationName() {
    return QStringLiteral("Quillmark");
}

std::string hostErrorText(const hostsdk::HostError& error) {
    // The host's error text is CP932 and is converted to UTF-8.
    return win::sys::cp932ToUtf8(tables::errorText(error.code()));
}

// The document shown in the host's view, as the plug-in interface names it; null when none.
hostsdk::Document activeDocument() {
    const hostsdk::AcroViewTable& view = tables::acroViewTable();
    const hostsdk::DocView active = view.activeDocView();
    return active != nullptr ? view.docViewDocument(active) : nullptr;
}

// Saves through the PDModel table: into the document's own file, or as `path` (UTF-8).
void saveThroughHost(hostsdk::Document document, const std::string* path) {
    const hostsdk::CoreTable& core = tables::coreTable();
    const hostsdk::PDModelTable& model = tables::pdModelTable();
    const hostsdk::FileSystem fileSystem = core.defaultFileSystem();
    // A null path saves into the document's own file by passing no target path.
    if (path == nullptr) {
        model.saveDocument(document, hostsdk::kSaveFlagsNone, nullptr, fileSystem, nullptr, nullptr);
        return;
    }
    // The host tables take CP932 C strings.
    const std::string cp932Path = win::sys::utf8ToCp932(*path);
    // The guard releases the made path after the save, also when the save throws.
    tables::HostObjectGuard target(
        core.makePath(fileSystem, core.atomFromString(hostsdk::kPathKindCString), cp932Path.c_str(), nullptr),
        [&](hostsdk::Path made) { core.releasePath(fileSystem, made); });
    model.saveDocument(document, hostsdk::kSaveFlagsNone, target.get(), fileSystem, nullptr, nullptr);
}

}  // namespace

MainWindow::MainWindow(tables::Host& host, win::ui::qt::QtBackend& ui)
    : host_(host), ui_(ui), view_(new DocumentView(this)) {
    setCentralWidget(view_);
    setStatusBar(new QStatusBar(this));
    resize(900, 1000);
    // Ties the host's main window handle to this widget in the backend; the destructor unties it
    // before the widget is gone.
    ui_.setOwnerWidget(static_cast<win::ui::WindowHandle>(host_.window().mainWindow()), this);
    rebuildCommands();
    updateTitle();
}

MainWindow::~MainWindow() {
    ui_.setOwnerWidget(static_cast<win::ui::WindowHandle>(host_.window().mainWindow()), nullptr);
}

QMenu* MainWindow::hostMenu(const std::string& name) const {
    for (QAction* action : menuBar()->actions()) {
        if (QMenu* menu = action->menu(); menu != nullptr && menu->objectName() == QString::fromStdString(name)) {
            return menu;
        }
    }
    return nullptr;
}

void MainWindow::rebuildCommands() {
    const CommandRunner run = [this](const tables::BoundProc& execute) { runCommand(execute); };
    // The bar is rebuilt from nothing each time.
    menuBar()->clear();
    for (const tables::HostMenu* menu : host_.menus().menuBar().menus) {
        QMenu* shown = menuBar()->addMenu(win::ui::qt::toQString(menu->title));
        shown->setObjectName(QString::fromStdString(menu->name));
        // File gets the window's own open, save and close before the host's items, and the run log
        // and Quit after them.
        if (menu->name == "File") addFileCommands(*shown);
        if (menu->name == "View") addViewCommands(*shown);
        addMenuItems(*shown, *menu, run);
        if (menu->name == "File") {
            shown->addSeparator();
            runLog_.addTo(*shown);
            shown->addAction(QStringLiteral("終了(&X)"), QKeySequence::Quit, this, &QWidget::close);
        }
        // Whether a command can run is asked each time its menu opens.
        connect(shown, &QMenu::aboutToShow, shown, [shown] { updateEnabledStates(*shown); });
    }
    // Added to the Document menu, which is created when the host gave none; a removal refreshes
    // the window.
    addStampRemovalCommand(documentMenu(*menuBar()), host_, *this, [this] { refresh(); });
    for (QToolBar* old : findChildren<QToolBar*>()) {
        if (old->objectName().startsWith(QLatin1String(kToolbarPrefix))) {
            removeToolBar(old);
            // Deleted later rather than at once, after removal from the window.
            old->deleteLater();
        }
    }
    for (const tables::HostToolbar* toolbar : host_.menus().toolbars()) {
        QToolBar* shown = addToolBar(win::ui::qt::toQString(toolbar->title));
        shown->setObjectName(QLatin1String(kToolbarPrefix) + QString::fromStdString(toolbar->name));
        shown->setIconSize(QSize(20, 20));
        addToolbarButtons(*shown, *toolbar, run);
    }
}

void MainWindow::addFileCommands(QMenu& menu) {
    menu.addAction(QStringLiteral("開く(&O)..."), QKeySequence::Open, this, &MainWindow::chooseAndOpen);
    QAction* save = menu.addAction(QStringLiteral("上書き保存(&S)"), QKeySequence::Save, this, [this] { this->save(); });
    QAction* saveAs = menu.addAction(QStringLiteral("名前を付けて保存(&A)..."), QKeySequence::SaveAs, this,
                                     &MainWindow::chooseAndSaveAs);
    QAction* close = menu.addAction(QStringLiteral("閉じる(&C)"), QKeySequence::Close, this, &MainWindow::closeDocument);
    // Save, Save As and Close are enabled only while a document is open, checked each time the
    // menu opens.
    connect(&menu, &QMenu::aboutToShow, save, [this, save, saveAs, close] {
        save->setEnabled(host_.documents().activeView() != nullptr);
        saveAs->setEnabled(host_.documents().activeView() != nullptr);
        close->setEnabled(host_.documents().activeView() != nullptr);
    });
    menu.addSeparator();
}

void MainWindow::addViewCommands(QMenu& menu) {
    menu.addAction(QStringLiteral("前のページ(&P)"), QKeySequence(Qt::Key_PageUp), this,
                   [this] { view_->showPage(view_->currentPage() - 1); });
    menu.addAction(QStringLiteral("次のページ(&N)"), QKeySequence(Qt::Key_PageDown), this,
                   [this] { view_->showPage(view_->currentPage() + 1); });
    menu.addSeparator();
}

std::string MainWindow::openFile(const QString& path, bool quiet) {
    // The reason is checked on the absolute path; a path it rejects is never opened.
    std::string why = tables::unsupportedPathReason(QFileInfo(path).absoluteFilePath().toStdString());
    try {
        if (why.empty()) host_.documents().openActiveDocument(path.toStdString());
    } catch (const hostsdk::HostError& error) {
        why = hostErrorText(error);
    } catch (const std::exception& error) {
        why = error.what();
    }
    if (why.empty()) {
        const tables::HostDocView* active = host_.documents().activeView();
        // Shown only when opening worked, so an earlier failure's reason is kept.
        why = view_->show(active != nullptr ? active->document : nullptr);
    }
    report(why, quiet);
    // Runs even after a failure, so the view, states and title follow what the host now holds.
    refresh();
    return why;
}

std::string MainWindow::save(bool quiet) {
    return saveActive(nullptr, quiet);
}

std::string MainWindow::saveAs(const QString& path, bool quiet) {
    const std::string target = QFileInfo(path).absoluteFilePath().toStdString();
    if (std::string why = tables::unsupportedPathReason(target); !why.empty()) {
        report(why, quiet);
        return why;
    }
    return saveActive(&target, quiet);
}

// A document whose damaged parts the reader dropped is saved only when the user agrees to lose them.
std::string MainWindow::saveActive(const std::string* path, bool quiet) {
    std::string why;
    const hostsdk::Document document = activeDocument();
    // At most two tries: the second comes only after kIncompleteDocument on the first, when not
    // quiet and the user agreed to lose the dropped parts.
    for (int attempt = 0; attempt < 2 && document != nullptr; ++attempt) {
        try {
            saveThroughHost(document, path);
            why.clear();
            break;
        } catch (const hostsdk::HostError& error) {
            why = hostErrorText(error);
            if (error.code() != hostsdk::errors::kIncompleteDocument || quiet || attempt > 0 ||
                !acceptDroppedParts()) {
                break;
            }
        }
    }
    // Overrides anything else, since no save was tried.
    if (document == nullptr) why = "no document is open";
    report(why, quiet);
    refresh();
    return why;
}

bool MainWindow::acceptDroppedParts() {
    tables::HostDocView* active = host_.documents().activeView();
    // With no engine there is nothing to allow.
    if (active == nullptr || active->document == nullptr || active->document->engine == nullptr) return false;
    const auto answer = QMessageBox::question(
        this, applicationName(),
        QStringLiteral("この文書の一部は壊れていて読み取れませんでした。保存すると、その部分は失われます。\n"
                       "読み取れた部分だけで保存しますか？"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes) return false;
    // Lets the engine save the document with the parts it could read.
    active->document->engine->allowIncompleteSaves(true);
    return true;
}

bool MainWindow::mayDiscardChanges() {
    tables::HostDocView* active = host_.documents().activeView();
    if (active == nullptr || active->document == nullptr || active->document->engine == nullptr ||
        !active->document->engine->modified()) {
        return true;
    }
    const auto answer = QMessageBox::question(this, applicationName(), QStringLiteral("変更を保存しますか？"),
                                              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    // Save counts only when the save succeeds; Cancel or a failed save keeps the document.
    return answer == QMessageBox::Discard || (answer == QMessageBox::Save && save().empty());
}

void MainWindow::chooseAndOpen() {
    // Asked before the chooser opens, so a refusal shows no dialog.
    if (!mayDiscardChanges()) return;
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("開く"), QString(),
                                                      QStringLiteral("PDF (*.pdf);;すべてのファイル (*)"));
    // A cancelled chooser gives an empty path and opens nothing.
    if (!path.isEmpty()) openFile(path);
}

void MainWindow::closeDocument() {
    if (host_.documents().activeView() == nullptr || !mayDiscardChanges()) return;
    host_.documents().closeActiveDocument();
    refresh();
}

// The chooser starts at the document's own name in its folder; a name typed without an
// extension gets ".pdf".
QString MainWindow::saveAsTarget(const QString& chosen) {
    // "report" becomes "report.pdf", "report.old" stays as it is, and an empty (cancelled) choice
    // stays empty.
    if (chosen.isEmpty() || !QFileInfo(chosen).suffix().isEmpty()) return chosen;
    return chosen + QStringLiteral(".pdf");
}

void MainWindow::chooseAndSaveAs() {
    tables::HostDocView* active = host_.documents().activeView();
    if (active == nullptr || active->document == nullptr) return;
    const QString current = QString::fromStdString(tables::systemPathOf(active->document->path));
    const QString path = saveAsTarget(QFileDialog::getSaveFileName(this, QStringLiteral("名前を付けて保存"), current,
                                                                   QStringLiteral("PDF (*.pdf)")));
    if (!path.isEmpty()) saveAs(path);
}

void MainWindow::runCommand(const tables::BoundProc& execute) {
    // beginRun and endRun bracket everything the command triggers, including alerts and the
    // refresh.
    runLog_.beginRun();
    try {
        // Errors are reported here rather than passed on, so the steps after the command always
        // run.
        tables::MenusAndToolbars::runExecute(execute);
    } catch (const hostsdk::HostError& error) {
        report(hostErrorText(error), false);
    } catch (const std::exception& error) {
        report(error.what(), false);
    }
    showAlerts();
    showMissingGlyphWarnings();
    refresh();
    runLog_.endRun();
}

void MainWindow::refresh() {
    // The view's load failures are not shown to the user.
    tables::HostDocView* active = host_.documents().activeView();
    const std::string why = view_->show(active != nullptr ? active->document : nullptr, view_->currentPage());
    report(why, true);
    updateEnabledStates(*this);
    updateTitle();
}

void MainWindow::showAlerts() {
    const auto& alerts = host_.window().alerts();
    // alertsShown_ counts the alerts already shown, so each is shown once: with three alerts and
    // two shown, only the third appears.
    for (; alertsShown_ < alerts.size(); ++alertsShown_) {
        QMessageBox::warning(this, applicationName(), win::ui::qt::toQString(alerts[alertsShown_]));
    }
}

// The host's warnings of a run (a font lacks characters of the stamp; stamps left the visible page
// or cover text) stay in the status bar until the next command, which shows its own or clears it.
// Those about where stamps landed are also shown as a message beside the document.
void MainWindow::showMissingGlyphWarnings() {
    QStringList warnings;
    // Both lists are taken from the host, so the next run starts without them; placement warnings
    // come after the glyph warnings.
    for (const std::string& warning : tables::takeMissingGlyphWarnings(host_)) {
        warnings << QString::fromStdString(warning);
    }
    QStringList placement;
    for (const std::string& warning : host_.stampChecks().take()) {
        placement << QString::fromStdString(warning);
    }
    warnings << placement;
    // An empty list clears the previous run's message.
    if (warnings.isEmpty()) {
        statusBar()->clearMessage();
    } else {
        statusBar()->showMessage(warnings.join(QStringLiteral("  ")));
    }
    if (!placement.isEmpty()) {
        showStampWarnings(*this, applicationName(), placement);
    }
}

void MainWindow::report(const std::string& why, bool quiet) {
    // Empty or quiet reasons show nothing.
    if (!why.empty() && !quiet) {
        QMessageBox::warning(this, applicationName(), QString::fromStdString(why));
    }
}

void MainWindow::updateTitle() {
    tables::HostDocView* active = host_.documents().activeView();
    if (active == nullptr || active->document == nullptr) {
        setWindowTitle(applicationName());
        return;
    }
    const QString name = QFileInfo(QString::fromStdString(tables::systemPathOf(active->document->path))).fileName();
    const bool modified = active->document->engine != nullptr && active->document->engine->modified();
    // For example "a.pdf * - Quillmark" for a changed document.
    setWindowTitle(name + (modified ? QStringLiteral(" *") : QString()) + QStringLiteral(" - ") + applicationName());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing waits for the same answer as closing a document, and Cancel keeps the window open.
    if (mayDiscardChanges()) {
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace hostapp::gui
