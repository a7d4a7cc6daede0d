#pragma once

#include <cstdint>
#include <string>

#include <QKeySequence>
#include <QString>

// How the host's menus are captioned and reached from the keyboard: the host's own menus carry
// an access key written after their Japanese caption ("ファイル(&F)"), a Latin caption without
// one gets its first letter, and a plug-in's item may bring a shortcut key.
namespace hostapp::gui {

// The caption of a host menu or menu item named `name`, with its access key.
QString captionWithAccessKey(const QString& caption, const std::string& name);

// The shortcut of a menu item registered with `key` (0: none) and the modifier flags of the
// plug-in interface; an empty sequence for none.
QKeySequence shortcutOf(char key, std::uint32_t flags);

}  // namespace hostapp::gui
