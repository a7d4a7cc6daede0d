#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "hostsdk/types.h"

// One row of the page size list: a maximal run of consecutive pages whose media boxes are equal
// in all four coordinates and whose rotations are equal, and the texts of its five cells.
namespace quillmark::dialogs {

struct PageSizeGroup {
    int firstIndex = 0;  // from 0
    int lastIndex = 0;   // from 0
    hostsdk::FixedRect box{};
    std::int16_t rotation = 0;
};

// Pages given in document order, one at a time, grouped into runs. Boxes and rotations compare
// exactly, so boxes that differ by less than the shown precision still start a new run.
class PageSizeRuns {
public:
    // Page `index` follows the page given before. Answers the run that it ends, if its box or
    // rotation differs from that run's; it then starts a new run.
    std::optional<PageSizeGroup> addPage(int index, const hostsdk::FixedRect& box, std::int16_t rotation);
    // The run in progress: the last one of the document (none before the first page).
    std::optional<PageSizeGroup> lastRun() const { return current_; }

private:
    std::optional<PageSizeGroup> current_;
};

// The host's conversion of a fixed-point value to a single-precision float.
using FixedToFloat = float (*)(hostsdk::Fixed);

// The length from `low` to `high` in millimetres with one decimal, "209.9mm": both converted to
// floats, subtracted in single precision, then taken in double from points to millimetres.
std::string millimetreText(hostsdk::Fixed high, hostsdk::Fixed low, FixedToFloat toFloat);

// The rotation in degrees followed by the degree sign, "90°" (a negative one keeps its sign).
std::string rotationText(std::int16_t rotation);

// The five cells of the group's row: first page and last page (counted from 1), media box
// width and height, rotation.
std::array<std::string, 5> pageSizeGroupCells(const PageSizeGroup& group, FixedToFloat toFloat);

}  // namespace quillmark::dialogs
