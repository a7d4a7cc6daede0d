/*
 * Paints into an RGB32 image, clipping every operation to the image's bounds: a fill writes each
 * visible pixel of a rectangle, and inversion flips the colour bits of one pixel.
 */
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
        // XOR with 0x00FFFFFF inverts red, green and blue and leaves the alpha byte alone, e.g.
        // 0xFF102030 becomes 0xFFEFDFCF.
        image_.setPixel(x, y, image_.pixel(x, y) ^ 0x00FFFFFFu);
    }
}

void QImageCanvas::fillRect(const PixelRect& rect, Rgb color) {
    // Right and bottom are exclusive, so (-5,0)-(3,2) fills columns 0..2 of rows 0..1; a rectangle
    // outside the image fills nothing.
    const int left = std::max(rect.left, 0), top = std::max(rect.top, 0);
    const int right = std::min(rect.right, image_.width()), bottom = std::min(rect.bottom, image_.height());
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            image_.setPixel(x, y, toQRgb(color));
        }
    }
}

}  // namespace win::ui::qt
