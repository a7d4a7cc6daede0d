#pragma once

#include "engine/geometry.h"
#include "engine/page.h"

namespace hostapp::engine {

// The part of the page viewers show: the crop box (inherited from the page tree where the page has
// none) cut to the media box, or the media box when there is no usable crop box.
Rect visibleBox(const Page& page);

// The two boxes share some area; `a` lies wholly inside `b`.
bool overlaps(const Rect& a, const Rect& b);
bool liesInside(const Rect& a, const Rect& b);

}  // namespace hostapp::engine
