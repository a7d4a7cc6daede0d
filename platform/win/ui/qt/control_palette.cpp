/*
 * Decides which colour request a control makes and turns a colour answer into a widget palette.
 * The palette is built fresh on each call, so colours from an earlier answer are not kept.
 */
#include "win/ui/qt/control_palette.h"

#include <QPalette>

namespace win::ui::qt {
namespace {

QColor toQColor(Rgb color) {
    return QColor(color.red, color.green, color.blue);
}

}  // namespace

ColorRequester colorRequesterOf(const ControlState& control) {
    switch (control.kind()) {
        case ControlKind::Label:
        case ControlKind::Picture:
        case ControlKind::GroupBox:
        case ControlKind::CheckBox:
        case ControlKind::RadioButton: return ColorRequester::Static;
        case ControlKind::Edit:
            // An edit field asks as static only while it is read-only or disabled, so its
            // requester changes when either of these states changes.
            return control.hasStyle(kReadOnly) || !control.enabled ? ColorRequester::Static : ColorRequester::Other;
        default: return ColorRequester::Other;
    }
}

void applyControlColors(QWidget& widget, const ControlColors& colors) {
    QPalette palette;  // what the widget inherits
    // The brush wins over the text background; with neither, auto-fill is turned off and the
    // widget paints no background of its own.
    const std::optional<Rgb> background = colors.brush ? colors.brush : colors.textBackground;
    if (background) palette.setColor(QPalette::Window, toQColor(*background));
    if (colors.textColor) {
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            palette.setColor(role, toQColor(*colors.textColor));
        }
    }
    widget.setPalette(palette);
    widget.setAutoFillBackground(background.has_value());
}

}  // namespace win::ui::qt
