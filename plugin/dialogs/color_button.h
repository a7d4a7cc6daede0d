#pragma once

#include <cstdint>

#include "win/ui/owner_draw.h"

// The owner-drawn button of the page numbering dialog that shows the text colour as a swatch.
// The dialog sets the colour (and repaints); the numbering run reads it. The button only draws.
namespace quillmark::dialogs {

class CColorButton {
public:
    virtual ~CColorButton() = default;

    // Paints the button for a drawing request of the system: the swatch, the focus rectangle
    // while it has the keyboard focus, and a frame that shows it up or pressed.
    virtual void DrawItem(const win::ui::DrawItemRequest& request);

    // 0 to 255 each; only the low 8 bits are drawn.
    std::int32_t red = 0;
    std::int32_t green = 0;
    std::int32_t blue = 0;
};

}  // namespace quillmark::dialogs
