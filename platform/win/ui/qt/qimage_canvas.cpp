#include "win/ui/qt/qimage_canvas.h"

#include <algorithm>

namespace win::ui::qt {
namespace {

QRgb toQRgb(Rgb color) {
    return qRgb(color.red, color.green, color.blue);
}

}  // namespace

QImageCanvas::QImageCanvas(int width, int height, Rgb background)
    : image_(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32) {
    image_.fill(toQRgb(background));
}

void QImageCanvas::invertPixel(int x, int y) {
    if (image_.valid(x, y)) {
        image_.setPixel(x, y, image_.pixel(x, y) ^ 0x00FFFFFFu);
    }
}

void QImageCanvas::fillRect(const PixelRect& rect, Rgb color) {
    const int left = std::max(rect.left, 0), top = std::max(rect.top, 0);
    const int right = std::min(rect.right, image_.width()), bottom = std::min(rect.bottom, image_.height());
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            image_.setPixel(x, y, toQRgb(color));
        }
    }
}

void QImageCanvas::drawEdge(const PixelRect& rect, Rgb topLeft, Rgb bottomRight) {
    if (rect.empty()) {
        return;
    }
    // As Draw3dRect: top and left stop one pixel short of the far corners, which the bottom and
    // right edges own.
    fillRect({rect.left, rect.top, rect.right - 1, rect.top + 1}, topLeft);
    fillRect({rect.left, rect.top, rect.left + 1, rect.bottom - 1}, topLeft);
    fillRect({rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
    fillRect({rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
}

void QImageCanvas::drawFocusRect(const PixelRect& rect) {
    if (rect.empty()) {
        return;
    }
    // The dotted pattern: the frame's pixels whose x + y is even are inverted.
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

}  // namespace win::ui::qt
