#pragma once

#include <optional>

#include "win/ui/color.h"

// The colours a dialog gives its controls when the window system asks before painting them
// (the WM_CTLCOLOR* requests): the brush that paints a background, and for static controls the
// colour of the text and of the background behind it. An empty field means the default.
namespace win::ui {

// Who asks: the dialog's own background; a static control (static texts and pictures, group
// boxes, check boxes, radio buttons, read-only or disabled edit fields); any other control.
enum class ColorRequester { Dialog, Static, Other };

struct ControlColors {
    std::optional<Rgb> brush;
    std::optional<Rgb> textColor;
    std::optional<Rgb> textBackground;

    bool empty() const { return !brush && !textColor && !textBackground; }
};

}  // namespace win::ui
