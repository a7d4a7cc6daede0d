#pragma once

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include "engine/font_reach.h"
#include "engine/geometry.h"
#include "engine/text_reach.h"

namespace hostapp::engine {

// Adds where text of the page's annotations can lie to `reach` (default user space). Text extraction
// reads an annotation's normal appearance where it is drawn, and does not stop at the appearance's
// box: so each appearance stream is read as content drawn with the matrix that fits its box into
// the annotation's rectangle. An annotation whose text the viewer makes up itself (a form field or
// a text box without an appearance, or every form field when the form asks for new appearances),
// or one that stays upright on a turned page, may have text anywhere.
void addAnnotationTextReach(QPDF& pdf, QPDFPageObjectHelper page, int rotation, FontReachCache& fonts, TextReach& reach);

// The matrix an appearance stream is drawn with so that its box, through its own /Matrix, fills
// the rectangle `rect`.
Matrix appearanceMatrix(QPDFObjectHandle appearanceDictionary, const Rect& rect);

}  // namespace hostapp::engine
