/*
 * Groups pages into runs of equal media box and rotation, and formats a run's row cells: page
 * numbers counted from 1, width and height in millimetres, and the rotation with a degree sign.
 */
#include "dialogs/page_size_group.h"

#include <cstdio>

namespace quillmark::dialogs {
namespace {

// The degree sign in code page 932.
constexpr char kDegreeSign[] = "\x81\x8B";

constexpr double kPointsPerInch = 72.0;
constexpr double kMillimetresPerInch = 25.4;

bool sameBox(const hostsdk::FixedRect& a, const hostsdk::FixedRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

std::optional<PageSizeGroup> PageSizeRuns::addPage(int index, const hostsdk::FixedRect& box,
                                                  std::int16_t rotation) {
    if (current_ && sameBox(current_->box, box) && current_->rotation == rotation) {
        current_->lastIndex = index;
        return std::nullopt;
    }
    // The copy is taken before current_ is overwritten. On the first page it is empty, so no run
    // is ended. Example: pages 0 and 1 are equal and page 2 differs, so addPage(2) answers {0, 1}
    // and starts {2, 2}.
    std::optional<PageSizeGroup> ended = current_;
    current_ = PageSizeGroup{index, index, box, rotation};
    return ended;
}

std::string millimetreText(hostsdk::Fixed high, hostsdk::Fixed low, FixedToFloat toFloat) {
    const float points = toFloat(high) - toFloat(low);
    // A 595-point width gives 595 / 72 × 25.4 = 209.903, which is shown as 209.9mm.
    const double millimetres = static_cast<double>(points) / kPointsPerInch * kMillimetresPerInch;
    char text[64];
    std::snprintf(text, sizeof text, "%.1lfmm", millimetres);
    return text;
}

std::string rotationText(std::int16_t rotation) { return std::to_string(rotation) + kDegreeSign; }

std::array<std::string, 5> pageSizeGroupCells(const PageSizeGroup& group, FixedToFloat toFloat) {
    return {
        std::to_string(group.firstIndex + 1),
        std::to_string(group.lastIndex + 1),
        millimetreText(group.box.right, group.box.left, toFloat),
        millimetreText(group.box.top, group.box.bottom, toFloat),
        rotationText(group.rotation),
    };
}

}  // namespace quillmark::dialogs
