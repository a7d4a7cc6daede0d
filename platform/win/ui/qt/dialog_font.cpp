#include "win/ui/qt/dialog_font.h"

#include <cmath>

#include <QFontMetricsF>
#include <QStringList>

#include "win/ui/qt/qt_text.h"

namespace win::ui::qt {

void installDialogFontSubstitutions() {
    static const bool installed = [] {
        // Japanese UI fonts, in the order they are preferred; whichever exists is taken.
        const QStringList japanese{QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic"),
                                   QStringLiteral("IPAexGothic"), QStringLiteral("Noto Sans CJK JP")};
        for (const char* windowsFont : {"MS UI Gothic", "MS Gothic", "MS PGothic", "MS Shell Dlg", "MS Shell Dlg 2"}) {
            QFont::insertSubstitutions(QString::fromLatin1(windowsFont), japanese);
        }
        return true;
    }();
    (void)installed;
}

QFont dialogFont(const DialogTemplate& layout) {
    installDialogFontSubstitutions();
    QFont font(layout.fontName.empty() ? QStringLiteral("MS UI Gothic") : toQString(layout.fontName));
    font.setPointSize(layout.fontSize > 0 ? layout.fontSize : 9);
    return font;
}

DialogUnits dialogUnitsOf(const QFont& font) {
    const QFontMetricsF metrics(font);
    const double letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    DialogUnits units;
    units.baseX = std::max(1, static_cast<int>(std::lround(letters / 52.0)));
    units.baseY = std::max(1, static_cast<int>(std::lround(metrics.height())));
    return units;
}

}  // namespace win::ui::qt
