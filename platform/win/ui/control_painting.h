#pragma once

#include "win/export.h"
#include "win/ui/dialog.h"
#include "win/ui/dialog_units.h"
#include "win/ui/image_canvas.h"

// Paints an owner-drawn control into an image of its size in pixels (its template size mapped
// with `units`), as a backend without a screen does; the image starts in the button face
// colour. Lets tests check an owner-drawn control pixel by pixel.
namespace win::ui {

inline constexpr Rgb kButtonFace{240, 240, 240};

QMWIN_API ImageCanvas paintOwnerDrawnControl(Dialog& dialog, int controlId, bool pressed,
                                             const DialogUnits& units = {});

}  // namespace win::ui
