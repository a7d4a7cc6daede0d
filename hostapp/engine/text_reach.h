#pragma once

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
    const std::vector<Rect>& boxes() const { return boxes_; }
    // Some text may lie in `area` (edges touching count).
    bool meets(const Rect& area) const;

private:
    void mergeDownTo(std::size_t count);

    std::vector<Rect> boxes_;
    bool anywhere_ = false;
};

}  // namespace hostapp::engine
