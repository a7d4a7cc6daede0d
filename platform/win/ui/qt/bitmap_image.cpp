/*
 * Copies a loaded picture pixel by pixel into an opaque 32-bit toolkit image, reading each colour
 * through the picture's own accessor.
 */
#include "win/ui/qt/bitmap_image.h"

namespace win::ui::qt {

QImage toQImage(const BitmapImage& picture) {
    const auto expected = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    // A non-positive size, or a pixel buffer shorter than width times height, gives a null image.
    if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() < expected) {
        return {};
    }
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Rgb color = picture.pixel(x, y);
            image.setPixel(x, y, qRgb(color.red, color.green, color.blue));
        }
    }
    return image;
}

QImage toQImage(BitmapHandle bitmap) {
    const BitmapImage* picture = bitmapImage(bitmap);
    return picture ? toQImage(*picture) : QImage();
}

}  // namespace win::ui::qt
