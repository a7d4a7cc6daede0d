#pragma once

#include <vector>

#include "win/export.h"
#include "win/ui/canvas.h"

// A canvas that paints into an RGB image in memory, so that drawing can be checked pixel by pixel.
namespace win::ui {

class QMWIN_API ImageCanvas : public Canvas {
public:
    ImageCanvas(int width, int height, Rgb background = kWhite);

    int width() const { return width_; }
    int height() const { return height_; }
    PixelRect bounds() const { return {0, 0, width_, height_}; }

    // Pixels outside the image are ignored when set and read as black.
    void setPixel(int x, int y, Rgb color);
    Rgb pixel(int x, int y) const;

    void fillRect(const PixelRect& rect, Rgb color) override;
    void invertPixel(int x, int y) override;

private:
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

}  // namespace win::ui
