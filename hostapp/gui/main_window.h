#pragma once

#include <string>

#include <QMainWindow>
#include <QTimer>

#include "gui/document_view.h"
#include "gui/plugin_window_views.h"
#include "gui/run_log_command.h"
#include "tables/host.h"
#include "win/sys/help_viewer.h"
#include "win/ui/qt/qt_backend.h"

class QLabel;
class QMenu;

// The interactive host's main window: the document view (continuous pages, zoom, fit), the host's
// menus (the plug-in's submenu, help and about items among them) with the host's own file and
// view commands and the files opened last, the toolbars the plug-in added, and a status bar with
// the page and zoom shown and the host's warning after a run whose font lacks characters of the
// stamp. It stands for the host's main window handle, so that the plug-in's dialogs and messages
// open over it, and it presents the views the host opens in the plug-in's windows (the preview).
// Whenever the host changes the active document (a run, a save), the view and the title follow,
// also while the plug-in's dialog is still open.
namespace hostapp::gui {

class MainWindow : public QMainWindow, private tables::DocumentViewsObserver {
public:
    MainWindow(tables::Host& host, win::ui::qt::QtBackend& ui);
    ~MainWindow() override;

    // Opens a PDF (system path) as the active document and shows it. Answers an empty text,
    // else why not (also shown to the user unless `quiet`).
    std::string openFile(const QString& path, bool quiet = false);
    // Saves the active document through the host into its own file, or as `path` (which then
    // becomes the document's file). Answers an empty text, else why not.
    std::string save(bool quiet = false);
    std::string saveAs(const QString& path, bool quiet = false);

    // The path Save As writes for what the user chose: ".pdf" added when no extension was typed.
    static QString saveAsTarget(const QString& chosen);
    // The first PDF file among dropped URLs, or empty text.
    static QString droppedPdf(const QList<QUrl>& urls);

    // Rebuilds the menus and toolbars from the host (after a plug-in changed them).
    void rebuildCommands();
    // Shows the document as it is now and asks every command whether it is enabled.
    void refresh();

    DocumentView& view() { return *view_; }
    PluginWindowViews& pluginViews() { return pluginViews_; }
    RunLogCommand& runLog() { return runLog_; }
    // The menu of the host menu `name` ("File", "Extensions", "Help", ...), or null.
    QMenu* hostMenu(const std::string& name) const;
    // The status bar's page indicator ("3 / 12"; empty without a document).
    QString pageIndicator() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void viewOpened(tables::HostDocView& view) override;
    void viewClosing(tables::HostDocView& view) override;
    void documentChanged(tables::HostDocument& document) override;

    void runCommand(const tables::BoundProc& execute);
    void addFileCommands(QMenu& menu);
    void fillRecentFiles(QMenu& menu);
    void addViewCommands(QMenu& menu);
    void chooseAndOpen();
    void openDropped(const QString& path);
    void chooseAndSaveAs();
    void closeDocument();
    std::string saveActive(const std::string* path, bool quiet);
    // Asks before unsaved changes are lost: true when they were saved or may be discarded.
    bool mayDiscardChanges();
    bool acceptDroppedParts();
    void showAlerts();
    void showMissingGlyphWarnings();
    void report(const std::string& why, bool quiet);
    void updateTitle();
    void updatePlace();
    void placeOnScreen();
    // Destroys the plug-in's windows still open (their views and documents close with them).
    void closePluginWindows();

    tables::Host& host_;
    win::ui::qt::QtBackend& ui_;
    DocumentView* view_;
    QLabel* pageIndicator_;
    QLabel* zoomIndicator_;
    PluginWindowViews pluginViews_;
    tables::DocumentViewsObserver* previousObserver_;
    win::sys::HelpViewer previousHelpViewer_;
    QTimer refreshTimer_;  // gathers the changes of a run into one refresh
    RunLogCommand runLog_{host_, *this};
    std::size_t alertsShown_ = 0;
};

}  // namespace hostapp::gui
