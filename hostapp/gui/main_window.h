#pragma once

#include <string>

#include <QMainWindow>

#include "gui/document_view.h"
#include "gui/run_log_command.h"
#include "tables/host.h"
#include "win/ui/qt/qt_backend.h"

class QMenu;

// The interactive host's main window: the document view, the host's menus (the plug-in's
// submenu, help and about items among them) with the host's own file and view commands, the
// toolbars the plug-in added, and a status bar with the host's warning after a run whose font
// lacks characters of the stamp. It stands for the host's main window handle, so that the
// plug-in's dialogs and messages open over it.
namespace hostapp::gui {

class MainWindow : public QMainWindow {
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

    // Rebuilds the menus and toolbars from the host (after a plug-in changed them).
    void rebuildCommands();
    // Shows the document as it is now and asks every command whether it is enabled.
    void refresh();

    DocumentView& view() { return *view_; }
    RunLogCommand& runLog() { return runLog_; }
    // The menu of the host menu `name` ("File", "Extensions", "Help", ...), or null.
    QMenu* hostMenu(const std::string& name) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void runCommand(const tables::BoundProc& execute);
    void addFileCommands(QMenu& menu);
    void addViewCommands(QMenu& menu);
    void chooseAndOpen();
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

    tables::Host& host_;
    win::ui::qt::QtBackend& ui_;
    DocumentView* view_;
    RunLogCommand runLog_{host_, *this};
    std::size_t alertsShown_ = 0;
};

}  // namespace hostapp::gui
