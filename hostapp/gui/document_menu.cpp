/*
 * Finds the menu bar's Document menu by object name, not by caption, and creates it when it is
 * missing.
 */
#include "gui/document_menu.h"

#include "hostsdk/acro_view.h"

namespace hostapp::gui {

QMenu& documentMenu(QMenuBar& bar) {
    QAction* before = nullptr;
    for (QAction* action : bar.actions()) {
        QMenu* menu = action->menu();
        if (menu == nullptr) continue;
        if (menu->objectName() == QStringLiteral("Document")) return *menu;
        // Only the first plug-in menu is remembered; a null `before` makes insertMenu append the
        // new menu at the end.
        if (before == nullptr && menu->objectName() == QString::fromLatin1(hostsdk::kMenuExtensions)) before = action;
    }
    // The bar is the parent, so it owns the new menu.
    auto* menu = new QMenu(QStringLiteral("文書(&D)"), &bar);
    menu->setObjectName(QStringLiteral("Document"));
    bar.insertMenu(before, menu);
    return *menu;
}

}  // namespace hostapp::gui
