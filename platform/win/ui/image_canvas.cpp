#include "win/ui/image_canvas.h"

#include <algorithm>

namespace win::ui {

Canvas::~Canvas() = default;

ImageCanvas::ImageCanvas(int width, int height, Rgb background)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), background) {}

void ImageCanvas::setPixel(int x, int y, Rgb color) {
    if (contains(x, y)) {
        pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
    }
}

Rgb ImageCanvas::pixel(int x, int y) const {
    return contains(x, y) ? pixels_[static_cast<std::size_t>(y) * width_ + x] : kBlack;
}

void ImageCanvas::fillRect(const PixelRect& rect, Rgb color) {
    const int left = std::max(rect.left, 0), right = std::min(rect.right, width_);
    const int top = std::max(rect.top, 0), bottom = std::min(rect.bottom, height_);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            setPixel(x, y, color);
        }
    }
}

void ImageCanvas::drawEdge(const PixelRect& rect, Rgb topLeft, Rgb bottomRight) {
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

void ImageCanvas::invertPixel(int x, int y) {
    if (contains(x, y)) {
        Rgb& p = pixels_[static_cast<std::size_t>(y) * width_ + x];
        p = {static_cast<std::uint8_t>(255 - p.red), static_cast<std::uint8_t>(255 - p.green),
             static_cast<std::uint8_t>(255 - p.blue)};
    }
}

void ImageCanvas::drawFocusRect(const PixelRect& rect) {
    if (rect.empty()) {
        return;
    }
    // Walk the frame once, inverting the pixels whose x + y is even (the dotted pattern).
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
