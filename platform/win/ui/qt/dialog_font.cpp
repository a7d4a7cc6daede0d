#include "win/ui/qt/dialog_font.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QFontMetricsF>
#include <QStringList>

#include "win/ui/qt/qt_text.h"

namespace win::ui::qt {
namespace {

// Windows faces a template or a dialog names, and what stands for them here.
const char* const kWindowsUiFaces[] = {"MS UI Gothic", "MS Gothic", "MS PGothic", "MS Shell Dlg", "MS Shell Dlg 2",
                                       "Meiryo UI", "Yu Gothic UI"};

bool isInstalled(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

// Kana that take less than the full em where the face spaces them by their shapes (the small
// "ォ" beside the full "オ"); a face that gives every kana the em fails.
bool hasProportionalKana(const QString& family) {
    QFont font(family);
    font.setPixelSize(100);
    const QFontMetricsF metrics(font);
    return metrics.horizontalAdvance(QString::fromUtf16(u"ォ")) < 0.9 * metrics.horizontalAdvance(QString::fromUtf16(u"オ"));
}

QString firstInstalled(const QStringList& families) {
    for (const QString& family : families) {
        if (isInstalled(family)) return family;
    }
    return {};
}

}  // namespace

QString japaneseUiFace() {
    // The font database needs the application: without one, nothing is chosen (nor kept).
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return {};
    }
    static const QString chosen = [] {
        const QStringList candidates{QStringLiteral("IPAPGothic"),  QStringLiteral("TakaoPGothic"),
                                     QStringLiteral("VL PGothic"),  QStringLiteral("Noto Sans CJK JP"),
                                     QStringLiteral("IPAexGothic"), QStringLiteral("IPAGothic")};
        for (const QString& family : candidates) {
            if (isInstalled(family) && hasProportionalKana(family)) return family;
        }
        return firstInstalled(candidates);
    }();
    return chosen;
}

void installDialogFontSubstitutions() {
    static bool installed = false;
    if (installed) {
        return;
    }
    const QString face = japaneseUiFace();
    if (face.isEmpty()) {
        return;  // no application yet, or no Japanese face at all
    }
    for (const char* windowsFace : kWindowsUiFaces) {
        QFont::insertSubstitution(QString::fromLatin1(windowsFace), face);
    }
    // The faces of the version dialog's title and maker name, by families of the same design.
    QFont::insertSubstitutions(QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    installed = true;
}

QString installedFaceFor(const QString& face) {
    installDialogFontSubstitutions();
    if (isInstalled(face)) return face;
    // Named directly: the system's own aliases for a missing face must not come first.
    const QString substitute = firstInstalled(QFont::substitutes(face));
    return substitute.isEmpty() ? face : substitute;
}

QFont dialogFont(const DialogTemplate& layout) {
    QFont font(installedFaceFor(layout.fontName.empty() ? QStringLiteral("MS UI Gothic") : toQString(layout.fontName)));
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
