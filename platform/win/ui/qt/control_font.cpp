#include "win/ui/qt/control_font.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QStringList>

#include "win/ui/qt/dialog_font.h"
#include "win/ui/qt/qt_text.h"

namespace win::ui::qt {
namespace {

// The pixel size (em) at which the font's cell, ascent and descent, is `cellHeight` pixels.
int emForCellHeight(const QFont& font, int cellHeight) {
    QFont reference(font);
    reference.setPixelSize(100);
    const QFontMetricsF metrics(reference);
    const double cell = metrics.ascent() + metrics.descent();
    if (cell <= 0) return cellHeight;
    return std::max(1, static_cast<int>(std::lround(cellHeight * 100.0 / cell)));
}

}  // namespace

QFont qtFontOf(const LogicalFont& logical, const QFont& base) {
    QFont font(base);
    if (!logical.face.empty()) font.setFamilies(QStringList{installedFaceFor(toQString(logical.face))});
    if (logical.height > 0) {
        font.setPixelSize(emForCellHeight(font, logical.height));
    } else if (logical.height < 0) {
        font.setPixelSize(std::max(1, -logical.height));
    }
    // Weights run from 1 to 1000 in both systems; 0 is "any", the normal weight.
    font.setWeight(static_cast<QFont::Weight>(logical.weight > 0 ? std::clamp(logical.weight, 1, 1000)
                                                                 : kFontWeightNormal));
    font.setItalic(logical.italic);
    font.setUnderline(logical.underline);
    return font;
}

}  // namespace win::ui::qt
