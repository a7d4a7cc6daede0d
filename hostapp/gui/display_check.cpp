/*
 * Looks for a named display or Qt platform through the injected lookup and, when none is set,
 * answers one line telling the user what to set.
 */
#include "gui/display_check.h"

namespace hostapp::gui {

std::string missingDisplayReason(const EnvironmentLookup& lookup) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = lookup(name);
        // A variable set to empty text counts as unset.
        if (value != nullptr && *value != '\0') return {};
    }
    return "quillmark: gui needs a display, and none is set (DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM, "
           "for example QT_QPA_PLATFORM=offscreen)";
}

}  // namespace hostapp::gui
