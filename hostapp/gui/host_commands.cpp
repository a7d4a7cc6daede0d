/*
 * Turns the host's menu and toolbar tables into Qt menus, actions and toolbars. Every command
 * becomes a CommandAction that hands the item's execute procedure to the caller's runner instead
 * of running it itself. Each action keeps its enabled test, and updateEnabledStates runs those
 * tests again on demand.
 */
#include "gui/host_commands.h"

#include <QPixmap>

#include "gui/menu_captions.h"

#include "win/ui/bitmap_resources.h"
#include "win/ui/qt/bitmap_image.h"
#include "win/ui/qt/qt_text.h"

namespace hostapp::gui {
namespace {

using win::ui::qt::toQString;

// An action that runs a host command and knows its enabled test.
class CommandAction : public QAction {
public:
    // The enabled test is kept in the action, while execute and run are copied into the triggered
    // handler.
    CommandAction(const QIcon& icon, const QString& text, QObject* parent, const tables::BoundProc& execute,
                  const tables::BoundProc& computeEnabled, const CommandRunner& run)
        : QAction(icon, text, parent), computeEnabled_(computeEnabled) {
        // Enabled as the test answers when the action is made, before any menu opens.
        updateEnabled();
        // Goes through `run`, so the application can refresh after the command.
        connect(this, &QAction::triggered, this, [execute, run] { run(execute); });
    }
    void updateEnabled() { setEnabled(tables::MenusAndToolbars::runComputeEnabled(computeEnabled_)); }

private:
    tables::BoundProc computeEnabled_;
};

}  // namespace

QIcon iconOf(hostsdk::Bitmap bitmap) {
    // The host's bitmap is taken as the UI backend's bitmap handle.
    const QImage image = win::ui::qt::toQImage(reinterpret_cast<win::ui::BitmapHandle>(bitmap));
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

void addMenuItems(QMenu& into, const tables::HostMenu& menu, const CommandRunner& run) {
    for (const tables::HostMenuItem* item : menu.items) {
        const QString title = captionWithAccessKey(toQString(item->title), item->name);
        // A submenu that names its own menu is added as a plain command, which keeps the recursion
        // from looping.
        if (item->submenu != nullptr && item->submenu != &menu) {
            QMenu* submenu = into.addMenu(iconOf(item->icon), title);
            submenu->setObjectName(QString::fromStdString(item->name));
            addMenuItems(*submenu, *item->submenu, run);
            // A submenu with no items is shown disabled.
            submenu->setEnabled(!submenu->actions().isEmpty());
            continue;
        }
        // The menu is the action's parent and owns it.
        auto* action = new CommandAction(iconOf(item->icon), title, &into, item->execute, item->computeEnabled, run);
        action->setObjectName(QString::fromStdString(item->name));
        action->setShortcut(shortcutOf(item->shortcut, item->shortcutFlags));
        into.addAction(action);
    }
}

void addToolbarButtons(QToolBar& into, const tables::HostToolbar& toolbar, const CommandRunner& run) {
    for (const tables::HostToolbarButton* button : toolbar.buttons) {
        if (button->separator) {
            into.addSeparator();
            continue;
        }
        // Toolbar buttons carry no text, only an icon and a tooltip.
        auto* action = new CommandAction(iconOf(button->icon), QString(), &into, button->execute,
                                         button->computeEnabled, run);
        const auto& tooltip = button->tooltip;
        // The tooltip is UTF-16 text.
        action->setToolTip(QString::fromUtf16(tooltip.data(), static_cast<qsizetype>(tooltip.size())));
        into.addAction(action);
    }
}

void updateEnabledStates(QWidget& widget) {
    // findChildren searches the whole tree below `widget`; the cast skips actions not made here,
    // such as the File commands.
    for (QAction* action : widget.findChildren<QAction*>()) {
        if (auto* command = dynamic_cast<CommandAction*>(action)) command->updateEnabled();
    }
}

}  // namespace hostapp::gui
