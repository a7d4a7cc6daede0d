#pragma once

#include "win/ui/canvas.h"
#include "win/ui/dialog_template.h"

// The request an owner-drawn control receives when it has to paint itself (DRAWITEMSTRUCT).
namespace win::ui {

// Item states, as ODS_*.
enum OwnerDrawState : unsigned {
    kDrawSelected = 0x0001u,  // a button held down
    kDrawDisabled = 0x0004u,
    kDrawFocus = 0x0010u,     // the control has the keyboard focus
};

struct DrawItemRequest {
    ControlKind kind = ControlKind::PushButton;
    int controlId = 0;
    unsigned state = 0;  // OwnerDrawState flags
    PixelRect rect;      // the control's area in pixels, relative to the control: (0, 0, width, height)
    Canvas* canvas = nullptr;
};

}  // namespace win::ui
