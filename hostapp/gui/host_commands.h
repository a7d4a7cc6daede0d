#pragma once

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QToolBar>

#include "tables/host.h"
#include "tables/host_objects.h"

// The host's menus and toolbars as Qt's: each menu item and toolbar button of the host (the
// plug-in's among them) becomes an action with its caption, icon, tooltip and enabled state,
// which runs the item's command as the host does. `run` is told the command to run, so that
// the application can refresh itself after it.
namespace hostapp::gui {

using CommandRunner = std::function<void(const tables::BoundProc& execute)>;

// The icon of a host bitmap (a loaded bitmap of the platform); a null icon for none.
QIcon iconOf(hostsdk::Bitmap bitmap);

// Adds the items of `menu` (submenus as nested menus) to `into`, enabled as their enabled tests say.
void addMenuItems(QMenu& into, const tables::HostMenu& menu, const CommandRunner& run);

// Fills `into` with the buttons of `toolbar` (separators included).
void addToolbarButtons(QToolBar& into, const tables::HostToolbar& toolbar, const CommandRunner& run);

// Sets every action made by addMenuItems or addToolbarButtons below `widget` enabled as its
// command's enabled test answers now.
void updateEnabledStates(QWidget& widget);

}  // namespace hostapp::gui
