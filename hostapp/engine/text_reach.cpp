/*
 * TextReach keeps a bounded list of page-space boxes that text covers and answers whether an area
 * meets any of them. A box already inside a kept one adds nothing, and past kMaxBoxes the list is
 * merged down to half. A non-finite box switches it to matching every area.
 */
#include "engine/text_reach.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hostapp::engine {

namespace {

Rect united(const Rect& a, const Rect& b) {
    return {std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right), std::max(a.top, b.top)};
}

double areaOf(const Rect& box) { return box.width() * box.height(); }

bool holds(const Rect& outer, const Rect& inner) {
    return outer.left <= inner.left && outer.bottom <= inner.bottom && inner.right <= outer.right &&
           inner.top <= outer.top;
}

// Boxes that only share an edge or corner count as touching.
bool touches(const Rect& a, const Rect& b) {
    return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

bool isFinite(const Rect& box) {
    return std::isfinite(box.left) && std::isfinite(box.bottom) && std::isfinite(box.right) && std::isfinite(box.top);
}

}  // namespace

void TextReach::add(const Rect& box) {
    // Once anywhere_ is set, meets answers true for every area, so later boxes are ignored.
    if (anywhere_) return;
    if (!isFinite(box)) {
        anywhere_ = true;
        return;
    }
    for (const Rect& kept : boxes_) {
        if (holds(kept, box)) return;
    }
    boxes_.push_back(box);
    // Merging to half rather than to the limit means the quadratic search runs again only after
    // that many more new boxes.
    if (boxes_.size() > kMaxBoxes) mergeDownTo(kMaxBoxes / 2);
}

// Merges the two boxes whose union grows least, again and again: lines next to each other become
// one box, while a running head and the body below it stay apart.
void TextReach::mergeDownTo(std::size_t count) {
    while (boxes_.size() > count) {
        std::size_t first = 0, second = 1;
        double leastGrowth = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < boxes_.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes_.size(); ++j) {
                // Example: 0..10×0..1 and 0..10×1..2 unite into 20, minus 10 and 10, so growth 0;
                // overlapping boxes can give negative growth.
                const double growth = areaOf(united(boxes_[i], boxes_[j])) - areaOf(boxes_[i]) - areaOf(boxes_[j]);
                if (growth < leastGrowth) {
                    leastGrowth = growth;
                    first = i;
                    second = j;
                }
            }
        }
        boxes_[first] = united(boxes_[first], boxes_[second]);
        boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(second));
    }
}

bool TextReach::meets(const Rect& area) const {
    return anywhere_ || std::any_of(boxes_.begin(), boxes_.end(), [&](const Rect& box) { return touches(box, area); });
}

}  // namespace hostapp::engine
