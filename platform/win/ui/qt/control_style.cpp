/*
 * Wraps a fresh instance of the application's current style in a proxy that answers indicator
 * spacing and the combo popup hint itself and passes every other query to that base.
 */
#include "win/ui/qt/control_style.h"

#include <QApplication>
#include <QPointer>
#include <QStyleFactory>

namespace win::ui::qt {

ControlStyle::ControlStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

// Between a check box's or radio button's indicator and its caption: Windows leaves about 3
// pixels at 96 dots per inch.
constexpr int kIndicatorSpacing = 3;

int ControlStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    if (metric == PM_CheckBoxLabelSpacing || metric == PM_RadioButtonLabelSpacing) {
        return kIndicatorSpacing;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int ControlStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* answer) const {
    if (hint == SH_ComboBox_Popup) {
        // Answering 0 turns the popup-menu behaviour off, so a combo drops down a list under
        // itself.
        return 0;
    }
    return QProxyStyle::styleHint(hint, option, widget, answer);
}

QStyle* controlStyle() {
    static QPointer<ControlStyle> style;
    // QPointer turns null if the application deletes the style, and the next call then builds a
    // new one.
    if (style.isNull()) {
        style = new ControlStyle();
        style->setParent(qApp);
    }
    return style.data();
}

}  // namespace win::ui::qt
