/*
 * Finds the control, maps its template rectangle to pixels and fills a canvas of that size with
 * the button face. It then lets the dialog draw the item onto it.
 */
#include "win/ui/control_painting.h"

namespace win::ui {

ImageCanvas paintOwnerDrawnControl(Dialog& dialog, int controlId, bool pressed, const DialogUnits& units) {
    const ControlState* state = dialog.control(controlId);
    if (!state) {
        // An unknown id yields a 0 x 0 image instead of failing.
        return ImageCanvas(0, 0);
    }
    const ControlTemplate& layout = *state->layout;
    const PixelRect area = units.toPixels(layout.x, layout.y, layout.width, layout.height);
    ImageCanvas canvas(area.width(), area.height(), kButtonFace);
    dialog.drawItem(controlId, canvas, area.width(), area.height(), pressed);
    return canvas;
}

}  // namespace win::ui
