#include "resources/bitmaps.h"

#include <algorithm>
#include <cmath>

namespace quillmark::resources {
namespace {

using win::ui::BitmapImage;
using win::ui::Rgb;

// Toolbar icons sit on the button face colour, which the host's toolbars show around them.
constexpr Rgb kFace{192, 192, 192};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kOutline{64, 64, 64};
constexpr Rgb kFold{160, 160, 160};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kDarkBlue{0, 0, 160};
constexpr Rgb kRed{224, 0, 0};
constexpr Rgb kTextLine{128, 128, 128};

// A little painter over a picture; everything outside the picture is clipped.
class Painter {
public:
    Painter(int width, int height, Rgb background) {
        image_.width = width;
        image_.height = height;
        image_.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background);
    }

    void set(int x, int y, Rgb color) {
        if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
        image_.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) + x] = color;
    }
    // Filled rectangle with inclusive corners.
    void fill(int left, int top, int right, int bottom, Rgb color) {
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) set(x, y, color);
    }
    void frame(int left, int top, int right, int bottom, Rgb color) {
        fill(left, top, right, top, color);
        fill(left, bottom, right, bottom, color);
        fill(left, top, left, bottom, color);
        fill(right, top, right, bottom, color);
    }
    // A straight line of `thickness` pixels (squares along the line).
    void line(int x0, int y0, int x1, int y1, Rgb color, int thickness = 1) {
        int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= steps; ++i) {
            double t = steps == 0 ? 0.0 : static_cast<double>(i) / steps;
            int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
            int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
            fill(x, y, x + thickness - 1, y + thickness - 1, color);
        }
    }
    // The part of a ring around (cx, cy) between two radii whose angle (degrees, 0 to the right,
    // counter-clockwise, y up) lies between `from` and `to`.
    void arc(double cx, double cy, double inner, double outer, double from, double to, Rgb color) {
        constexpr double kPi = 3.14159265358979323846;
        for (int y = 0; y < image_.height; ++y) {
            for (int x = 0; x < image_.width; ++x) {
                double dx = x + 0.5 - cx, dy = cy - (y + 0.5);
                double r = std::hypot(dx, dy);
                double angle = std::atan2(dy, dx) * 180.0 / kPi;
                if (r >= inner && r <= outer && angle >= from && angle <= to) set(x, y, color);
            }
        }
    }
    // A number sign in a box: two slanted uprights and two bars.
    void numberSign(int left, int top, int size, Rgb color, int thickness) {
        int third = size / 3;
        int slant = std::max(1, size / 8);
        line(left + third + slant, top, left + third - slant, top + size - 1, color, thickness);
        line(left + 2 * third + slant, top, left + 2 * third - slant, top + size - 1, color, thickness);
        line(left, top + third, left + size - 1, top + third, color, thickness);
        line(left, top + 2 * third, left + size - 1, top + 2 * third, color, thickness);
    }
    // A sheet of paper with its top right corner folded over.
    void page(int left, int top, int right, int bottom) {
        fill(left, top, right, bottom, kWhite);
        frame(left, top, right, bottom, kOutline);
        const int fold = 3;
        for (int i = 0; i <= fold; ++i) {
            for (int j = i; j <= fold; ++j) set(right - fold + j, top + i, kFace);  // cut corner
        }
        line(right - fold, top, right, top + fold, kOutline);
        fill(right - fold, top + 1, right - fold, top + fold, kFold);
        fill(right - fold, top + fold, right - 1, top + fold, kFold);
    }

    BitmapImage take() { return std::move(image_); }

private:
    BitmapImage image_;
};

BitmapImage pageNumberingIcon() {
    Painter p(20, 20, kFace);
    p.page(3, 1, 16, 18);
    p.numberSign(5, 6, 9, kBlue, 1);
    return p.take();
}

BitmapImage pageSizeListIcon() {
    Painter p(20, 20, kFace);
    p.page(5, 2, 14, 17);
    for (int y = 6; y <= 14; y += 2) p.fill(7, y, 12, y, kTextLine);
    // Guide lines along the page's edges measure its width and height.
    p.fill(2, 0, 2, 19, kRed);
    p.fill(17, 0, 17, 19, kRed);
    p.fill(0, 0, 19, 0, kRed);
    p.fill(0, 19, 19, 19, kRed);
    return p.take();
}

BitmapImage productMark() {
    Painter p(20, 20, kFace);
    p.arc(11.0, 10.0, 6.5, 8.8, -120.0, 120.0, kBlue);
    p.numberSign(2, 4, 12, kRed, 2);
    return p.take();
}

BitmapImage productLogo() {
    Painter p(53, 48, kWhite);
    p.arc(30.0, 24.0, 15.0, 21.0, -125.0, 125.0, kBlue);
    p.numberSign(6, 10, 28, kRed, 4);
    return p.take();
}

BitmapImage makerLogo() {
    Painter p(25, 20, kWhite);
    // A "V" of two strokes above a red bar.
    p.line(3, 1, 11, 14, kDarkBlue, 2);
    p.line(20, 1, 12, 14, kDarkBlue, 2);
    p.fill(3, 17, 21, 18, kRed);
    return p.take();
}

std::optional<BitmapImage> drawResource(int id) { return drawPluginBitmap(id); }

// The plug-in's resources belong to the module that holds this code.
const char kModuleAnchor = 0;
const win::ui::BitmapResourceRegistration kRegistration(&kModuleAnchor, drawResource);

}  // namespace

std::optional<BitmapImage> drawPluginBitmap(int id) {
    switch (id) {
        case kIdbPageNumbering: return pageNumberingIcon();
        case kIdbProductMark: return productMark();
        case kIdbPageSizeList: return pageSizeListIcon();
        case kIdbProductLogo: return productLogo();
        case kIdbMakerLogo: return makerLogo();
        default: return std::nullopt;
    }
}

hostsdk::Bitmap loadPluginBitmap(hostsdk::ModuleInstance instance, int id) {
    return reinterpret_cast<hostsdk::Bitmap>(win::ui::loadBitmap(instance, id));
}

void deletePluginBitmap(hostsdk::Bitmap bitmap) {
    win::ui::deleteBitmap(reinterpret_cast<win::ui::BitmapHandle>(bitmap));
}

}  // namespace quillmark::resources
