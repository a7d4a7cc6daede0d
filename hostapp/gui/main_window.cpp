#include "gui/main_window.h"

#include <exception>

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStringList>
#include <QStyle>
#include <QToolBar>
#include <QUrl>

#include "gui/document_menu.h"
#include "gui/help_window.h"
#include "gui/host_commands.h"
#include "gui/menu_captions.h"
#include "gui/recent_files.h"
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
#include "win/ui/top_level_window.h"

namespace hostapp::gui {
namespace {

constexpr char kToolbarPrefix[] = "host toolbar ";
constexpr char kGeometryKey[] = "mainWindow/geometry";
// The size the window asks for on a screen large enough, and the part of a smaller screen it takes.
constexpr int kPreferredWidth = 900;
constexpr int kPreferredHeight = 1000;
constexpr double kScreenShare = 0.9;
// Quiet time after the last change of a document before the view shows it.
constexpr int kRefreshDelayMs = 50;

QString applicationName() {
    return QStringLiteral("Quillmark");
}

std::string hostErrorText(const hostsdk::HostError& error) {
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
    if (path == nullptr) {
        model.saveDocument(document, hostsdk::kSaveFlagsNone, nullptr, fileSystem, nullptr, nullptr);
        return;
    }
    const std::string cp932Path = win::sys::utf8ToCp932(*path);
    tables::HostObjectGuard target(
        core.makePath(fileSystem, core.atomFromString(hostsdk::kPathKindCString), cp932Path.c_str(), nullptr),
        [&](hostsdk::Path made) { core.releasePath(fileSystem, made); });
    model.saveDocument(document, hostsdk::kSaveFlagsNone, target.get(), fileSystem, nullptr, nullptr);
}

}  // namespace

MainWindow::MainWindow(tables::Host& host, win::ui::qt::QtBackend& ui)
    : host_(host),
      ui_(ui),
      view_(new DocumentView(this)),
      pageIndicator_(new QLabel(this)),
      zoomIndicator_(new QLabel(this)),
      pluginViews_(ui),
      previousObserver_(host.documents().setObserver(this)),
      previousHelpViewer_(win::sys::setHelpViewer(showHelpDocument)) {
    setCentralWidget(view_);
    setStatusBar(new QStatusBar(this));
    pageIndicator_->setObjectName(QStringLiteral("pageIndicator"));
    zoomIndicator_->setObjectName(QStringLiteral("zoomIndicator"));
    // Wide enough for the longest text they show, so that the status bar does not jump.
    pageIndicator_->setMinimumWidth(pageIndicator_->fontMetrics().horizontalAdvance(QStringLiteral("99999 / 99999")));
    zoomIndicator_->setMinimumWidth(zoomIndicator_->fontMetrics().horizontalAdvance(QStringLiteral("8000%")));
    pageIndicator_->setAlignment(Qt::AlignCenter);
    zoomIndicator_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    statusBar()->addPermanentWidget(pageIndicator_);
    statusBar()->addPermanentWidget(zoomIndicator_);
    view_->setPlaceChanged([this] { updatePlace(); });
    setAcceptDrops(true);
    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(kRefreshDelayMs);
    connect(&refreshTimer_, &QTimer::timeout, this, [this] { refresh(); });
    placeOnScreen();
    ui_.setOwnerWidget(static_cast<win::ui::WindowHandle>(host_.window().mainWindow()), this);
    rebuildCommands();
    updateTitle();
    updatePlace();
}

MainWindow::~MainWindow() {
    closePluginWindows();
    host_.documents().setObserver(previousObserver_);
    win::sys::setHelpViewer(previousHelpViewer_);
    view_->forgetDocument();
    ui_.setOwnerWidget(static_cast<win::ui::WindowHandle>(host_.window().mainWindow()), nullptr);
}

// The size remembered from the last session, else one that fits the screen it opens on.
void MainWindow::placeOnScreen() {
    QSettings settings;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    if (restoreGeometry(settings.value(QLatin1String(kGeometryKey)).toByteArray())) {
        resize(size().boundedTo(available.size()));
        return;
    }
    const QSize fitted = QSize(kPreferredWidth, kPreferredHeight)
                             .boundedTo(QSize(static_cast<int>(available.width() * kScreenShare),
                                              static_cast<int>(available.height() * kScreenShare)));
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, fitted, available));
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
    menuBar()->clear();
    for (const tables::HostMenu* menu : host_.menus().menuBar().menus) {
        QMenu* shown = menuBar()->addMenu(captionWithAccessKey(win::ui::qt::toQString(menu->title), menu->name));
        shown->setObjectName(QString::fromStdString(menu->name));
        if (menu->name == "File") addFileCommands(*shown);
        if (menu->name == "View") addViewCommands(*shown);
        addMenuItems(*shown, *menu, run);
        if (menu->name == "File") {
            shown->addSeparator();
            runLog_.addTo(*shown);
            shown->addAction(QStringLiteral("終了(&X)"), QKeySequence::Quit, this, &QWidget::close);
        }
        // A menu with nothing in it (the Edit menu while no plug-in adds to it) is not shown.
        shown->menuAction()->setVisible(!shown->actions().isEmpty());
        // Whether a command can run is asked each time its menu opens.
        connect(shown, &QMenu::aboutToShow, shown, [shown] { updateEnabledStates(*shown); });
    }
    addStampRemovalCommand(documentMenu(*menuBar()), host_, *this, [this] { refresh(); });
    for (QToolBar* old : findChildren<QToolBar*>()) {
        if (old->objectName().startsWith(QLatin1String(kToolbarPrefix))) {
            removeToolBar(old);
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
    QMenu* recent = menu.addMenu(QStringLiteral("最近使ったファイル(&R)"));
    recent->setObjectName(QStringLiteral("recentFiles"));
    fillRecentFiles(*recent);
    connect(recent, &QMenu::aboutToShow, recent, [this, recent] { fillRecentFiles(*recent); });
    menu.addSeparator();
    QAction* save = menu.addAction(QStringLiteral("上書き保存(&S)"), QKeySequence::Save, this, [this] { this->save(); });
    QAction* saveAs = menu.addAction(QStringLiteral("名前を付けて保存(&A)..."), QKeySequence::SaveAs, this,
                                     &MainWindow::chooseAndSaveAs);
    QAction* close = menu.addAction(QStringLiteral("閉じる(&C)"), QKeySequence::Close, this, &MainWindow::closeDocument);
    connect(&menu, &QMenu::aboutToShow, save, [this, save, saveAs, close, recent] {
        save->setEnabled(host_.documents().activeView() != nullptr);
        saveAs->setEnabled(host_.documents().activeView() != nullptr);
        close->setEnabled(host_.documents().activeView() != nullptr);
        fillRecentFiles(*recent);
    });
    menu.addSeparator();
}

// "&1 /path/report.pdf", newest first; a file that is gone is dropped from the list when picked.
void MainWindow::fillRecentFiles(QMenu& menu) {
    menu.clear();
    const QStringList files = RecentFiles::list();
    for (int i = 0; i < files.size(); ++i) {
        const QString file = files[i];
        QString label = file;
        label.replace(QChar('&'), QStringLiteral("&&"));
        menu.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(label), this, [this, file] {
            if (!mayDiscardChanges()) return;
            if (!QFileInfo(file).isFile()) RecentFiles::remove(file);
            openFile(file);
        });
    }
    if (!files.isEmpty()) {
        menu.addSeparator();
        menu.addAction(QStringLiteral("一覧を消去(&L)"), this, [] { RecentFiles::clear(); });
    }
    menu.setEnabled(!files.isEmpty());
}

void MainWindow::addViewCommands(QMenu& menu) {
    menu.addAction(QStringLiteral("前のページ(&P)"), QKeySequence(Qt::Key_PageUp), this,
                   [this] { view_->goToPreviousPage(); });
    menu.addAction(QStringLiteral("次のページ(&N)"), QKeySequence(Qt::Key_PageDown), this,
                   [this] { view_->goToNextPage(); });
    menu.addAction(QStringLiteral("最初のページ(&T)"), QKeySequence(Qt::Key_Home), this,
                   [this] { view_->goToFirstPage(); });
    menu.addAction(QStringLiteral("最後のページ(&E)"), QKeySequence(Qt::Key_End), this,
                   [this] { view_->goToLastPage(); });
    menu.addSeparator();
    QAction* zoomIn = menu.addAction(QStringLiteral("拡大(&I)"), this, [this] { view_->zoomIn(); });
    zoomIn->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    menu.addAction(QStringLiteral("縮小(&O)"), QKeySequence(Qt::CTRL | Qt::Key_Minus), this, [this] { view_->zoomOut(); });
    menu.addAction(QStringLiteral("実際のサイズ(&A)"), QKeySequence(Qt::CTRL | Qt::Key_0), this,
                   [this] { view_->showActualSize(); });
    menu.addAction(QStringLiteral("幅に合わせる(&W)"), QKeySequence(Qt::CTRL | Qt::Key_2), this,
                   [this] { view_->fitWidth(); });
    menu.addAction(QStringLiteral("ページ全体を表示(&F)"), QKeySequence(Qt::CTRL | Qt::Key_1), this,
                   [this] { view_->fitPage(); });
    menu.addSeparator();
}

std::string MainWindow::openFile(const QString& path, bool quiet) {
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
        why = view_->show(active != nullptr ? active->document : nullptr);
    }
    if (why.empty()) RecentFiles::add(path);
    report(why, quiet);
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
    std::string why = saveActive(&target, quiet);
    if (why.empty()) RecentFiles::add(path);
    return why;
}

// A document whose damaged parts the reader dropped is saved only when the user agrees to lose them.
std::string MainWindow::saveActive(const std::string* path, bool quiet) {
    std::string why;
    const hostsdk::Document document = activeDocument();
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
    if (document == nullptr) why = "no document is open";
    report(why, quiet);
    refresh();
    return why;
}

bool MainWindow::acceptDroppedParts() {
    tables::HostDocView* active = host_.documents().activeView();
    if (active == nullptr || active->document == nullptr || active->document->engine == nullptr) return false;
    const auto answer = QMessageBox::question(
        this, applicationName(),
        QStringLiteral("この文書の一部は壊れていて読み取れませんでした。保存すると、その部分は失われます。\n"
                       "読み取れた部分だけで保存しますか？"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes) return false;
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
    return answer == QMessageBox::Discard || (answer == QMessageBox::Save && save().empty());
}

void MainWindow::chooseAndOpen() {
    if (!mayDiscardChanges()) return;
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("開く"), QString(),
                                                      QStringLiteral("PDF (*.pdf);;すべてのファイル (*)"));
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

QString MainWindow::droppedPdf(const QList<QUrl>& urls) {
    for (const QUrl& url : urls) {
        if (!url.isLocalFile()) continue;
        const QFileInfo file(url.toLocalFile());
        if (file.suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0 && file.isFile()) {
            return file.absoluteFilePath();
        }
    }
    return {};
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls() && !droppedPdf(event->mimeData()->urls()).isEmpty()) {
        event->acceptProposedAction();
    }
}

// The drop ends before the file opens: questions about unsaved changes come after it.
void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = droppedPdf(event->mimeData()->urls());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    QTimer::singleShot(0, this, [this, path] { openDropped(path); });
}

void MainWindow::openDropped(const QString& path) {
    if (mayDiscardChanges()) openFile(path);
}

void MainWindow::runCommand(const tables::BoundProc& execute) {
    runLog_.beginRun();
    try {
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
    refreshTimer_.stop();
    tables::HostDocView* active = host_.documents().activeView();
    const std::string why = view_->show(active != nullptr ? active->document : nullptr);
    report(why, true);
    updateEnabledStates(*this);
    updateTitle();
    updatePlace();
}

void MainWindow::viewOpened(tables::HostDocView& view) {
    if (view.inPluginWindow) pluginViews_.viewOpened(view);
}

void MainWindow::viewClosing(tables::HostDocView& view) {
    if (view.inPluginWindow) pluginViews_.viewClosing(view);
}

// A run changes the document page by page: the view follows once the changes pause.
void MainWindow::documentChanged(tables::HostDocument& document) {
    const tables::HostDocView* active = host_.documents().activeView();
    if (active != nullptr && active->document == &document) refreshTimer_.start();
}

void MainWindow::showAlerts() {
    const auto& alerts = host_.window().alerts();
    for (; alertsShown_ < alerts.size(); ++alertsShown_) {
        QMessageBox::warning(this, applicationName(), win::ui::qt::toQString(alerts[alertsShown_]));
    }
}

// The host's warnings of a run (a font lacks characters of the stamp; stamps left the visible page
// or cover text) stay in the status bar until the next command, which shows its own or clears it.
// Those about where stamps landed are also shown as a message beside the document.
void MainWindow::showMissingGlyphWarnings() {
    QStringList warnings;
    for (const std::string& warning : tables::takeMissingGlyphWarnings(host_)) {
        warnings << QString::fromStdString(warning);
    }
    QStringList placement;
    for (const std::string& warning : host_.stampChecks().take()) {
        placement << QString::fromStdString(warning);
    }
    warnings << placement;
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
    setWindowTitle(name + (modified ? QStringLiteral(" *") : QString()) + QStringLiteral(" - ") + applicationName());
}

QString MainWindow::pageIndicator() const {
    return pageIndicator_->text();
}

void MainWindow::updatePlace() {
    const int pages = view_->pageCount();
    pageIndicator_->setText(pages == 0 ? QString() : QStringLiteral("%1 / %2").arg(view_->currentPage() + 1).arg(pages));
    zoomIndicator_->setText(pages == 0 ? QString()
                                       : QStringLiteral("%1%").arg(qRound(view_->effectiveZoom() * 100.0)));
}

void MainWindow::closePluginWindows() {
    for (win::ui::WindowHandle window : win::ui::topLevelWindows()) {
        win::ui::destroyWindow(window);
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!mayDiscardChanges()) {
        event->ignore();
        return;
    }
    QSettings settings;
    settings.setValue(QLatin1String(kGeometryKey), saveGeometry());
    closePluginWindows();
    if (QWidget* help = helpWindow()) help->close();
    event->accept();
}

}  // namespace hostapp::gui
