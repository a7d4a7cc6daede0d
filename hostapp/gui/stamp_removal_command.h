#pragma once

#include <functional>

#include <QAction>
#include <QMenu>
#include <QString>
#include <QWidget>

#include "tables/host.h"

// The host's command "ページ番号を削除": takes every stamp this host made out of the active
// document (page numbers, dates, names; other programs' content stays), leaving the document
// with unsaved changes, and tells the user how many it took out.
namespace hostapp::gui {

// What the command tells the user after it ran on the active document (Japanese).
QString removeStampsOfActiveDocument(tables::Host& host);

// Adds the command to `menu`, enabled while a document is open; it shows its outcome over `owner`
// and then calls `afterRun` (the window shows the document as it is now).
QAction* addStampRemovalCommand(QMenu& menu, tables::Host& host, QWidget& owner, std::function<void()> afterRun);

}  // namespace hostapp::gui
