#pragma once

#include <QMenu>
#include <QMenuBar>

namespace hostapp::gui {

// The host's Document menu ("文書") of the menu bar, added in front of the plug-in menu (or at
// the end) when the bar has none yet. Its object name is "Document".
QMenu& documentMenu(QMenuBar& bar);

}  // namespace hostapp::gui
