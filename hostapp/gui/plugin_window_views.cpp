/*
 * Embeds a document view and a place line in each plug-in window the host opens a view for, keyed
 * by the host view's address. viewOpened builds the pane and registers a place callback that looks
 * the pane up again by that key. viewClosing erases the entry, detaches the callback and releases
 * the document, then defers deleting the widgets. The destructor tears down the panes whose
 * container still exists.
 */
#include "gui/plugin_window_views.h"

#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

#include "tables/host_paths.h"

namespace hostapp::gui {

PluginWindowViews::~PluginWindowViews() {
    for (auto& [view, pane] : panes_) {
        if (!pane.container) continue;  // gone with its window
        pane.view->forgetDocument();
        delete pane.container.data();
    }
}

void PluginWindowViews::viewOpened(tables::HostDocView& view) {
    QWidget* window = ui_.widgetOf(static_cast<win::ui::WindowHandle>(view.viewWindow));
    if (window == nullptr || view.document == nullptr) return;
    // A layout is created only when the window has none, so a window with its own layout keeps it
    // and gets the pane appended.
    if (window->layout() == nullptr) new QVBoxLayout(window);

    Pane pane;
    pane.container = new QWidget(window);
    auto* layout = new QVBoxLayout(pane.container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pane.view = new DocumentView(pane.container);
    pane.place = new QLabel(pane.container);
    pane.place->setObjectName(QStringLiteral("place"));
    pane.place->setContentsMargins(6, 3, 6, 3);
    layout->addWidget(pane.view, 1);
    layout->addWidget(pane.place);
    window->layout()->addWidget(pane.container);

    const std::string why = pane.view->show(view.document);
    // On failure the place line shows the reason instead of the file name and page.
    if (!why.empty()) pane.place->setText(QString::fromStdString(why));
    const tables::HostDocView* key = &view;
    // The callback captures the key rather than the pane, which is copied into the map below; each
    // call finds the current entry and does nothing once viewClosing has erased it.
    pane.view->setPlaceChanged([this, key] {
        const auto found = panes_.find(key);
        if (found != panes_.end()) showPlace(found->second, *key);
    });
    pane.container->setVisible(view.visible);
    panes_[key] = pane;
    // The local copy shares the widget pointers of the stored entry, so this updates the label
    // that is shown.
    if (why.empty()) showPlace(pane, view);
    pane.view->setFocus();
}

// "report.pdf   3 / 12 ページ   読み取り専用"
void PluginWindowViews::showPlace(const Pane& pane, const tables::HostDocView& view) {
    // Without a document or pages the line is left as it is, so a failure text from show stays
    // visible.
    if (view.document == nullptr || pane.view->pageCount() == 0) return;
    const QString name = QFileInfo(QString::fromStdString(tables::systemPathOf(view.document->path))).fileName();
    // currentPage counts from zero, so the first of 12 pages reads "1 / 12".
    QString text = name + QStringLiteral("   %1 / %2 ページ").arg(pane.view->currentPage() + 1).arg(pane.view->pageCount());
    if (view.readOnly) text += QStringLiteral("   読み取り専用");
    pane.place->setText(text);
}

void PluginWindowViews::viewClosing(tables::HostDocView& view) {
    const auto found = panes_.find(&view);
    if (found == panes_.end()) return;
    Pane pane = found->second;
    panes_.erase(found);
    // The callback is cleared before the document is released, so it cannot fire during teardown.
    pane.view->setPlaceChanged({});
    pane.view->forgetDocument();
    if (pane.container) {
        pane.container->hide();
        pane.container->deleteLater();
    }
}

DocumentView* PluginWindowViews::widgetOf(const tables::HostDocView& view) const {
    const auto found = panes_.find(&view);
    return found != panes_.end() ? found->second.view : nullptr;
}

}  // namespace hostapp::gui
