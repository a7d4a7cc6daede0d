#pragma once

#include <string_view>

#include "hostsdk/types.h"
#include "settings/numbering_settings.h"

// Where and in which direction the stamped text stands on a page. All page-space arithmetic
// is done on the host's 16.16 fixed values; conversions from doubles go through the host.
namespace quillmark::stamp {

// A millimetre setting as points: the text read as a decimal number, times 72 / 25.4.
// Text that does not start with a number counts as 0.
double MmToPoint(std::string_view millimetres);

// The first text matrix of a page: size `size` points, unrotated, with its baseline one size
// below the top-left corner of the page's media box. The run is measured at this position.
hostsdk::FixedMatrix initTextMatrix(hostsdk::Page page, double size);

// Rewrites `matrix` for the page: its linear part turns with the page's rotation (unless the
// settings say not to follow it), its translation puts the text at the position the settings
// ask for. `textBox` is the run's bounding box measured at the first position; `stampedCount`
// counts the pages stamped in the current document from 1 (two-page spreads mirror on even ones).
void placeText(hostsdk::FixedMatrix& matrix, const hostsdk::FixedRect& textBox, hostsdk::Page page, double size,
               int stampedCount, const settings::NumberingSettings& settings);

}  // namespace quillmark::stamp
