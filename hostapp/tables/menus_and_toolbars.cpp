/*
 * Keeps the host's menu bar and the plug-ins' toolbars as objects in the shared ObjectRegistries.
 * The host's own menus are built at construction and are never freed. A plug-in menu is freed when
 * its last acquisition is released, taking with it the items its creator has released. Those items
 * in turn release their submenus. The lookups walk the menu tree or the registries, and the static
 * helpers call the procedures plug-ins bound to items and buttons.
 */
#include "tables/menus_and_toolbars.h"

#include <set>

#include "hostsdk/acro_view.h"
#include "hostsdk/callbacks.h"
#include "win/sys/cp932.h"

namespace hostapp::tables {

MenusAndToolbars::MenusAndToolbars(ObjectRegistries& objects) : objects_(objects) {
    addHostMenu(nullptr, "File", "ファイル");
    addHostMenu(nullptr, "Edit", "編集");
    addHostMenu(nullptr, "View", "表示");
    addHostMenu(nullptr, hostsdk::kMenuExtensions, "プラグイン");
    HostMenu& help = addHostMenu(nullptr, "Help", "ヘルプ");
    // The two plug-in help menus hang under Help as items carrying submenus; addHostMenu does not
    // set an item's menu, so the loop below does.
    addHostMenu(&help.items, hostsdk::kMenuUsingExtensions, "プラグインのヘルプ");
    addHostMenu(&help.items, hostsdk::kMenuAboutExtensions, "プラグインについて");
    for (HostMenuItem* item : help.items) {
        item->menu = &help;
    }
}

// A null `into` puts the menu on the bar; otherwise a new item holding the menu as its submenu is
// appended to `into`.
HostMenu& MenusAndToolbars::addHostMenu(std::vector<HostMenuItem*>* into, const char* name, const char* utf8Title) {
    HostMenu* menu = objects_.menus.make();
    menu->name = name;
    menu->title = win::sys::utf8ToCp932(utf8Title);
    menu->hostOwned = true;
    if (into == nullptr) {
        menuBar_.menus.push_back(menu);
    } else {
        HostMenuItem* item = objects_.menuItems.make();
        item->name = name;
        item->title = menu->title;
        item->submenu = menu;
        into->push_back(item);
    }
    return *menu;
}

HostMenu* MenusAndToolbars::findMenu(std::string_view name) const {
    std::set<const HostMenu*> seen;  // a plug-in can make a menu its own submenu
    // The bar's menus and each menu's items are pushed in reverse, so popping from the back
    // searches depth first, left to right.
    std::vector<HostMenu*> pending(menuBar_.menus.rbegin(), menuBar_.menus.rend());
    while (!pending.empty()) {
        HostMenu* menu = pending.back();
        pending.pop_back();
        // A menu met again is skipped, which ends the search even when submenus form a cycle.
        if (!seen.insert(menu).second) {
            continue;
        }
        if (menu->name == name) {
            return menu;
        }
        for (auto item = menu->items.rbegin(); item != menu->items.rend(); ++item) {
            if ((*item)->submenu != nullptr) {
                pending.push_back((*item)->submenu);
            }
        }
    }
    return nullptr;
}

HostMenuItem* MenusAndToolbars::findMenuItem(std::string_view name) const {
    // Searches every live item in the registry, including items that are in no menu.
    return objects_.menuItems.findIf([&](HostMenuItem& item) { return item.name == name; });
}

HostToolbar* MenusAndToolbars::findToolbar(std::string_view name) const {
    for (HostToolbar* toolbar : toolbarOrder_) {
        if (toolbar->name == name) {
            return toolbar;
        }
    }
    return nullptr;
}

void MenusAndToolbars::releaseMenu(HostMenu& menu) {
    // A release without a matching acquisition never takes the count below zero.
    if (menu.acquisitions > 0) {
        --menu.acquisitions;
    }
    // Host menus stay whatever their count.
    if (menu.hostOwned || menu.acquisitions > 0) {
        return;
    }
    // The items are moved out before the menu is erased. Each is then detached and freed only if
    // its creator has already released it.
    std::vector<HostMenuItem*> items = std::move(menu.items);
    objects_.menus.erase(&menu);
    for (HostMenuItem* item : items) {
        item->menu = nullptr;
        freeMenuItemIfUnused(*item);
    }
}

void MenusAndToolbars::freeMenuItemIfUnused(HostMenuItem& item) {
    // An item goes only once its creator has released it and no menu holds it; either condition
    // alone keeps it.
    if (!item.creatorReleased || item.menu != nullptr) {
        return;
    }
    HostMenu* submenu = item.submenu;
    objects_.menuItems.erase(&item);
    // The submenu is checked against the registry because it may already be freed. Releasing it
    // can recurse back through releaseMenu.
    if (submenu != nullptr && objects_.menus.find(submenu) != nullptr) {
        releaseMenu(*submenu);
    }
}

void MenusAndToolbars::removeMenuItem(HostMenuItem& item) {
    if (item.menu != nullptr) {
        // Removes every occurrence of the item from its menu.
        std::erase(item.menu->items, &item);
        item.menu = nullptr;
    }
    freeMenuItemIfUnused(item);
}

HostToolbar& MenusAndToolbars::addToolbar(std::string name, std::string title) {
    HostToolbar* toolbar = objects_.toolbars.make();
    toolbar->name = std::move(name);
    toolbar->title = std::move(title);
    toolbarOrder_.push_back(toolbar);
    return *toolbar;
}

void MenusAndToolbars::setPlacement(const std::string& toolbarName, ToolbarPlacement placement) {
    // A later placement for the same toolbar name replaces the earlier one.
    placements_[toolbarName] = std::move(placement);
}

void MenusAndToolbars::runExecute(const BoundProc& execute) {
    if (execute) {
        // An unbound command does nothing.
        hostsdk::fromAnyProc<hostsdk::ExecuteProc>(execute.proc)(execute.clientData);
    }
}

bool MenusAndToolbars::runComputeEnabled(const BoundProc& computeEnabled) {
    if (!computeEnabled) {
        // An item with no enabled test is always enabled.
        return true;
    }
    // Any result other than kFalse counts as enabled.
    return hostsdk::fromAnyProc<hostsdk::ComputeEnabledProc>(computeEnabled.proc)(computeEnabled.clientData) !=
           hostsdk::kFalse;
}

}  // namespace hostapp::tables
