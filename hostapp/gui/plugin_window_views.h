#pragma once

#include <map>

#include <QPointer>

#include "gui/document_view.h"
#include "tables/host_objects.h"
#include "win/ui/qt/qt_backend.h"

class QLabel;

// The document views the host opens inside windows of plug-ins (the preview window): each is a
// DocumentView with a line naming the file and the page, placed in the window's widget for as
// long as the host view lives. The documents are read-only; nothing here changes them.
namespace hostapp::gui {

class PluginWindowViews {
public:
    explicit PluginWindowViews(win::ui::qt::QtBackend& ui) : ui_(ui) {}
    ~PluginWindowViews();
    PluginWindowViews(const PluginWindowViews&) = delete;
    PluginWindowViews& operator=(const PluginWindowViews&) = delete;

    // Places a view in its window (a view of a window the backend does not show is left alone).
    void viewOpened(tables::HostDocView& view);
    // Takes the view out of its window; its document is closed right after.
    void viewClosing(tables::HostDocView& view);

    // The widget showing a host view, or null.
    DocumentView* widgetOf(const tables::HostDocView& view) const;
    int count() const { return static_cast<int>(panes_.size()); }

private:
    struct Pane {
        QPointer<QWidget> container;
        DocumentView* view = nullptr;
        QLabel* place = nullptr;
    };
    static void showPlace(const Pane& pane, const tables::HostDocView& view);

    win::ui::qt::QtBackend& ui_;
    std::map<const tables::HostDocView*, Pane> panes_;
};

}  // namespace hostapp::gui
