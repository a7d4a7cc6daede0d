#pragma once

#include <vector>

#include <QRect>
#include <QSize>

// Room for a caption that is wider (or taller) than the control the template gives it. A static
// text, check box or radio button has no visible edge on its right or below, so it may take the
// empty space there without anyone telling it from the template: the control grows up to what
// its caption needs, but never over another control, across the frame of a group box that
// encloses it, or out of the dialog. Where a template lets a caption's control run under the
// next control to its right, the control ends before that one.
namespace win::ui::qt {

struct CaptionNeighbours {
    QRect client;                  // the dialog's client area
    std::vector<QRect> enclosing;  // group boxes around the control
    std::vector<QRect> others;     // every other control
};

// `control` grown to the right and downward towards `needed`; narrower than it was only where
// it would lie under a control to its right.
QRect roomForCaption(const QRect& control, QSize needed, const CaptionNeighbours& neighbours);

}  // namespace win::ui::qt
