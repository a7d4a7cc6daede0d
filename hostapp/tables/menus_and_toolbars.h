#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tables/host_objects.h"
#include "tables/object_registries.h"

namespace hostapp::tables {

// The host's menu bar (its own menus, and what plug-ins add to them) and the toolbars plug-ins
// make, kept as data for the application to list and show.
class MenusAndToolbars {
public:
    // Builds the host's own menus: File, Edit, View, the plug-ins' menu and Help.
    explicit MenusAndToolbars(ObjectRegistries& objects);

    HostMenuBar& menuBar() { return menuBar_; }
    const HostMenuBar& menuBar() const { return menuBar_; }
    // The menu of that name anywhere below the menu bar (submenus included), or null.
    HostMenu* findMenu(std::string_view name) const;
    HostMenuItem* findMenuItem(std::string_view name) const;
    HostToolbar* findToolbar(std::string_view name) const;
    const std::vector<HostToolbar*>& toolbars() const { return toolbarOrder_; }
    const std::map<std::string, ToolbarPlacement>& toolbarPlacements() const { return placements_; }

    // Lets go of an acquisition; a plug-in's menu no one holds is freed with its items.
    void releaseMenu(HostMenu& menu);
    void freeMenuItemIfUnused(HostMenuItem& item);
    void removeMenuItem(HostMenuItem& item);

    HostToolbar& addToolbar(std::string name, std::string title);
    void setPlacement(const std::string& toolbarName, ToolbarPlacement placement);

    // Runs a command or enabled test as the host does when the user picks an item or a button.
    static void runExecute(const BoundProc& execute);
    static bool runComputeEnabled(const BoundProc& computeEnabled);

private:
    HostMenu& addHostMenu(std::vector<HostMenuItem*>* into, const char* name, const char* utf8Title);

    ObjectRegistries& objects_;
    HostMenuBar menuBar_;
    std::vector<HostToolbar*> toolbarOrder_;
    std::map<std::string, ToolbarPlacement> placements_;
};

}  // namespace hostapp::tables
