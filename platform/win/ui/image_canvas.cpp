/*
 * Keeps a row-major vector of width times height colours and implements the canvas drawing calls
 * on it; every write and read checks bounds, so coordinates outside the image are dropped or read
 * as black.
 */
#include "win/ui/image_canvas.h"

#include <algorithm>

namespace win::ui {

// Negative sizes clamp to 0, which gives an empty image whose every read answers black.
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
    // The rectangle is clipped before the loops, with right and bottom exclusive, so (-5, 0, 3, 2)
    // fills only columns 0 to 2 of rows 0 and 1.
    const int left = std::max(rect.left, 0), right = std::min(rect.right, width_);
    const int top = std::max(rect.top, 0), bottom = std::min(rect.bottom, height_);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            setPixel(x, y, color);
        }
    }
}

void ImageCanvas::invertPixel(int x, int y) {
    if (contains(x, y)) {
        Rgb& p = pixels_[static_cast<std::size_t>(y) * width_ + x];
        p = {static_cast<std::uint8_t>(255 - p.red), static_cast<std::uint8_t>(255 - p.green),
             static_cast<std::uint8_t>(255 - p.blue)};
    }
}

}  // namespace win::ui
