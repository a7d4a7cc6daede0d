/*
 * Turns a host menu's name into its caption with a keyboard access key, and a plug-in's registered
 * key with its modifier flags into a Qt shortcut; both are plain functions over an access-key
 * table built once, on first use.
 */
#include "gui/menu_captions.h"

#include <map>

#include "hostsdk/acro_view.h"
#include "hostsdk/menu_shortcut.h"

namespace hostapp::gui {
namespace {

// Access keys of the host's menus, as Japanese desktop programs give them.
const std::map<std::string, QChar>& hostAccessKeys() {
    static const std::map<std::string, QChar> keys = {
        {"File", QChar('F')},
        {"Edit", QChar('E')},
        {"View", QChar('V')},
        {hostsdk::kMenuExtensions, QChar('P')},
        {"Help", QChar('H')},
        {hostsdk::kMenuUsingExtensions, QChar('U')},
        {hostsdk::kMenuAboutExtensions, QChar('A')},
    };
    return keys;
}

}  // namespace

QString captionWithAccessKey(const QString& caption, const std::string& name) {
    // A caption that already holds '&' already marks or escapes its own access key, so it is
    // returned unchanged.
    if (caption.contains(QChar('&'))) return caption;
    const auto found = hostAccessKeys().find(name);
    if (found != hostAccessKeys().end()) return caption + QStringLiteral("(&") + found->second + QChar(')');
    // Only a leading ASCII letter is marked: "Tools" becomes "&Tools", while a caption starting
    // with a digit or a non-Latin character stays as it is.
    if (!caption.isEmpty() && caption.front().isLetter() && caption.front().unicode() < 0x80) {
        return QChar('&') + caption;
    }
    return caption;
}

QKeySequence shortcutOf(char key, std::uint32_t flags) {
    const QChar character = QChar::fromLatin1(key).toUpper();
    // Key 0, and any key whose upper case is not an ASCII letter or digit (such as '-'), gives an
    // empty sequence.
    if (key == 0 || !(character.isLetterOrNumber() && character.unicode() < 0x80)) return {};
    int combination = character.unicode();
    // Control is added unless the flags opt out of it, so key 'n' with flags 0 gives Ctrl+N.
    if ((flags & hostsdk::kShortcutNoControl) == 0) combination |= Qt::CTRL;
    if ((flags & hostsdk::kShortcutShift) != 0) combination |= Qt::SHIFT;
    if ((flags & hostsdk::kShortcutAlt) != 0) combination |= Qt::ALT;
    return QKeySequence(combination);
}

}  // namespace hostapp::gui
