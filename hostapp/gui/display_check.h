#pragma once

#include <functional>
#include <string>

// Whether the interactive host can open windows at all: Qt ends the process when it finds no
// display, so the host looks first and says so itself.
namespace hostapp::gui {

// Looks a variable of the environment up; null when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// Why no window can be shown (no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM), as one line for
// the user; empty text when a display or a platform is named.
std::string missingDisplayReason(const EnvironmentLookup& lookup);

}  // namespace hostapp::gui
