#include "win/ui/canvas.h"

namespace win::ui {

Canvas::~Canvas() = default;

void Canvas::drawEdge(const PixelRect& rect, Rgb topLeft, Rgb bottomRight) {
    if (rect.empty()) {
        return;
    }
    // As Draw3dRect: top and left stop one pixel short of the far corners, which the
    // bottom and right edges own.
    fillRect({rect.left, rect.top, rect.right - 1, rect.top + 1}, topLeft);
    fillRect({rect.left, rect.top, rect.left + 1, rect.bottom - 1}, topLeft);
    fillRect({rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
    fillRect({rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
}

void Canvas::drawFocusRect(const PixelRect& rect) {
    if (rect.empty()) {
        return;
    }
    auto dot = [this](int x, int y) {
        if ((x + y) % 2 == 0) {
            invertPixel(x, y);
        }
    };
    for (int x = rect.left; x < rect.right; ++x) {
        dot(x, rect.top);
        if (rect.bottom - 1 != rect.top) {
            dot(x, rect.bottom - 1);
        }
    }
    for (int y = rect.top + 1; y < rect.bottom - 1; ++y) {
        dot(rect.left, y);
        if (rect.right - 1 != rect.left) {
            dot(rect.right - 1, y);
        }
    }
}

}  // namespace win::ui
