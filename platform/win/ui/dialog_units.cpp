#include "win/ui/dialog_units.h"

#include <cstdint>

namespace win::ui {
namespace {

// a * b / c rounded half away from zero, as MulDiv.
int mulDiv(int a, int b, int c) {
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

}  // namespace

PixelRect DialogUnits::toPixels(int x, int y, int width, int height) const {
    // Each edge is mapped on its own, so that adjacent controls stay adjacent.
    return {mulDiv(x, baseX, 4), mulDiv(y, baseY, 8), mulDiv(x + width, baseX, 4), mulDiv(y + height, baseY, 8)};
}

}  // namespace win::ui
