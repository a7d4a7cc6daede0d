#pragma once

#include "win/export.h"
#include "win/ui/color.h"

// What owner-drawn controls paint on: a small subset of a device context, in pixels. The
// scripted backend paints on an in-memory image (image_canvas.h), a toolkit on its widget.
namespace win::ui {

// A rectangle in pixels; right and bottom are exclusive, as in a Windows RECT.
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    PixelRect inflated(int by) const { return {left - by, top - by, right + by, bottom + by}; }
    PixelRect deflated(int by) const { return inflated(-by); }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class QMWIN_API Canvas {
public:
    virtual ~Canvas();

    virtual void fillRect(const PixelRect& rect, Rgb color) = 0;
    // Inverts one pixel; pixels outside the canvas are ignored.
    virtual void invertPixel(int x, int y) = 0;
    // A one-pixel frame just inside `rect`: top and left edges in one colour, bottom and right
    // in another (a 3-D edge; pass the same colour twice for a plain frame).
    virtual void drawEdge(const PixelRect& rect, Rgb topLeft, Rgb bottomRight);
    // The system's dotted focus rectangle just inside `rect`: every other pixel of the frame is
    // inverted, starting with the top-left corner, so drawing it twice removes it.
    virtual void drawFocusRect(const PixelRect& rect);

    void frameRect(const PixelRect& rect, Rgb color) { drawEdge(rect, color, color); }
};

}  // namespace win::ui
