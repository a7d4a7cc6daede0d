#include "win/ui/qt/caption_room.h"

#include <algorithm>

namespace win::ui::qt {
namespace {

// Pixels kept free between a grown caption and a neighbour, and inside a group box's frame.
constexpr int kGap = 2;
constexpr int kFrameInset = 4;

bool overlapsVertically(const QRect& a, const QRect& b) {
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

bool overlapsHorizontally(const QRect& a, const QRect& b) {
    return a.left() <= b.right() && b.left() <= a.right();
}

// The rightmost pixel a caption may take before the next control to its right.
int neighbourLimit(const QRect& control, const CaptionNeighbours& around) {
    int limit = around.client.right();
    for (const QRect& other : around.others) {
        if (overlapsVertically(control, other) && other.left() > control.left()) {
            limit = std::min(limit, other.left() - kGap);
        }
    }
    return limit;
}

// The rightmost pixel a caption may take inside the dialog and the group boxes around it.
int frameLimit(const CaptionNeighbours& around) {
    int limit = around.client.right() - kGap;
    for (const QRect& group : around.enclosing) limit = std::min(limit, group.right() - kFrameInset);
    return limit;
}

int bottomLimit(const QRect& control, const CaptionNeighbours& around) {
    int limit = around.client.bottom();
    for (const QRect& group : around.enclosing) limit = std::min(limit, group.bottom() - kFrameInset);
    for (const QRect& other : around.others) {
        if (overlapsHorizontally(control, other) && other.top() > control.top()) {
            limit = std::min(limit, other.top() - 1);
        }
    }
    return limit;
}

}  // namespace

QRect roomForCaption(const QRect& control, QSize needed, const CaptionNeighbours& neighbours) {
    QRect room = control;
    if (needed.height() > room.height()) {
        const int bottom = std::min(bottomLimit(room, neighbours), room.top() + needed.height() - 1);
        room.setBottom(std::max(room.bottom(), bottom));
    }
    const int besideNeighbour = neighbourLimit(room, neighbours);
    if (needed.width() > room.width()) {
        const int right = std::min({besideNeighbour, frameLimit(neighbours), room.left() + needed.width() - 1});
        room.setRight(std::max(room.right(), right));
    }
    // Where the template lets the control run under the next one, the caption stops before it.
    if (room.right() > besideNeighbour) room.setRight(std::max(room.left(), besideNeighbour));
    return room;
}

}  // namespace win::ui::qt
