/*
 * Works out the area of a page that viewers show, and tests how two such boxes relate. visibleBox
 * reads the page's crop box, puts its corners in order, cuts it to the media box, and falls back
 * to the media box when the crop box is missing, not finite or empty after cutting.
 */
#include "engine/visible_box.h"

#include <algorithm>
#include <cmath>

#include "engine/document.h"
#include "engine/engine_error.h"

namespace hostapp::engine {

Rect visibleBox(const Page& page) {
    const Rect media = page.mediaBox();
    QPDFPageObjectHelper object = page.object();
    // The box is read inside translateErrors with the DamagedFile code and the document's path, so
    // a failure while reading it is reported in the engine's terms.
    return translateErrors(EngineErrorCode::DamagedFile, page.document().path(), [&] {
        QPDFObjectHandle box = object.getAttribute("/CropBox", false);
        if (!box.isRectangle()) {
            return media;
        }
        const QPDFObjectHandle::Rectangle r = box.getArrayAsRectangle();
        if (!std::isfinite(r.llx) || !std::isfinite(r.lly) || !std::isfinite(r.urx) || !std::isfinite(r.ury)) {
            return media;
        }
        // Corners are put in order before cutting: a crop of llx 500, urx 100 on media 0..612
        // gives left 100, right 500, and a crop reaching 700 is cut to 612.
        const Rect crop{std::max(std::min(r.llx, r.urx), media.left), std::max(std::min(r.lly, r.ury), media.bottom),
                        std::min(std::max(r.llx, r.urx), media.right), std::min(std::max(r.lly, r.ury), media.top)};
        // A crop box outside the media box is ignored by viewers.
        return crop.left < crop.right && crop.bottom < crop.top ? crop : media;
    });
}

// Strict comparisons: boxes that only share an edge (a.right 10, b.left 10) do not overlap.
bool overlaps(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// Inclusive, so a box lies inside an equal box.
bool liesInside(const Rect& a, const Rect& b) {
    return a.left >= b.left && a.right <= b.right && a.bottom >= b.bottom && a.top <= b.top;
}

}  // namespace hostapp::engine
