#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/geometry.h"

namespace hostapp::engine {

// Where a page's text can lie, as a few boxes in default user space that together hold every box
// text extraction could find, or "anywhere" when that could not be bounded. Beyond kMaxBoxes the
// boxes are merged pairwise, those closest first, so a page of many lines costs little and still
// leaves its margins free.
class TextReach {
public:
    static constexpr std::size_t kMaxBoxes = 32;

    void add(const Rect& box);
    void setAnywhere() { anywhere_ = true; }

    bool anywhere() const { return anywhere_; }

    // The greatest vertical reach (see FontReach) of the fonts shown so far on the page: text
    // extraction gives a whole word the height its first glyph's font has, and the glyphs after
    // it may be of another font of the same size.
    double tallestFont(double verticalReach) {
        tallestFont_ = std::max(tallestFont_, verticalReach);
        return tallestFont_;
    }
    const std::vector<Rect>& boxes() const { return boxes_; }
    // Some text may lie in `area` (edges touching count).
    bool meets(const Rect& area) const;

private:
    void mergeDownTo(std::size_t count);

    std::vector<Rect> boxes_;
    bool anywhere_ = false;
    double tallestFont_ = 0;
};

}  // namespace hostapp::engine
