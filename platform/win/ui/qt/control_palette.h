#pragma once

#include <QWidget>

#include "win/ui/control_colors.h"
#include "win/ui/control_state.h"

// The colours a dialog answers for its background and its controls, applied to their widgets.
namespace win::ui::qt {

// Who a control asks as: static texts and pictures, group boxes, check boxes, radio buttons and
// read-only or disabled edit fields ask as static controls, the others as themselves.
ColorRequester colorRequesterOf(const ControlState& control);

// Applies an answer to a widget: the brush (else the text background) fills its background, the
// text colour draws its text. An empty answer gives the widget back the colours it inherits.
void applyControlColors(QWidget& widget, const ControlColors& colors);

}  // namespace win::ui::qt
