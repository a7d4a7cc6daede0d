#pragma once

#include "win/export.h"
#include "win/ui/canvas.h"

// Dialog units to pixels. A horizontal dialog unit is a quarter of the dialog font's average
// character width, a vertical one an eighth of its character height. A toolkit backend takes
// the two base units from the font's metrics; the defaults are those of a 9-point font at
// 96 dots per inch (6 by 12 pixels).
namespace win::ui {

struct DialogUnits {
    int baseX = 6;   // average character width in pixels
    int baseY = 12;  // character height in pixels

    // As MapDialogRect: each coordinate scaled and rounded to the nearest pixel.
    QMWIN_API PixelRect toPixels(int x, int y, int width, int height) const;
};

}  // namespace win::ui
