#pragma once

#include <QImage>

#include "win/ui/canvas.h"
#include "win/ui/qt/export.h"

// A canvas over a toolkit image, painting pixel for pixel as the in-memory canvas does, so that
// an owner-drawn control looks the same on screen as in the scripted backend's checks.
namespace win::ui::qt {

class QMWIN_QT_API QImageCanvas : public Canvas {
public:
    // An opaque image of that size filled with `background`.
    QImageCanvas(int width, int height, Rgb background);

    const QImage& image() const { return image_; }

    void fillRect(const PixelRect& rect, Rgb color) override;
    void invertPixel(int x, int y) override;

private:

    QImage image_;
};

}  // namespace win::ui::qt
