#pragma once

#include <QProxyStyle>

// The style of a dialog's controls: the application's style, with what Windows controls do
// differently. A drop-down list drops down as a list of its visible rows under the control, not
// as a menu that holds every item (as tall as the screen for the font list); the caption of a
// check box or radio button starts as close to its indicator as on Windows.
namespace win::ui::qt {

class ControlStyle : public QProxyStyle {
public:
    ControlStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override;
};

// One style for the controls of every dialog, owned by the application.
QStyle* controlStyle();

}  // namespace win::ui::qt
