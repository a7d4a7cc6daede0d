/*
 * Wraps a poppler document, loaded from a path or from bytes in memory, to find where a page shows
 * text. It also converts boxes between poppler's displayed-page measures and the page's default
 * user space. A document poppler cannot open, or one that is locked, leaves document_ null, and
 * every query then gives no boxes or false. coversText first asks poppler for the text in a small
 * rectangle around the area. Only when that text has non-whitespace does it compare the area with
 * each box from boxesOf.
 */
#include "engine/page_text_boxes.h"

#include <algorithm>
#include <limits>

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-page.h>

#include "engine/visible_box.h"

namespace hostapp::engine {

namespace {

// Poppler reports damage it repairs on standard error; the engine has read the same file already.
void ignorePopplerMessage(const std::string&, void*) {}

// The static initializer runs only once, so the handler is installed before the first load and
// never again.
void silencePoppler() {
    static const bool silenced = [] {
        poppler::set_debug_error_function(ignorePopplerMessage, nullptr);
        return true;
    }();
    (void)silenced;
}

}  // namespace

// bytes_ is declared before document_, so document_ is destroyed first, while the bytes it reads
// still exist.
PageTextBoxes::PageTextBoxes(std::string bytes, std::unique_ptr<poppler::document> document)
    : bytes_(std::move(bytes)), document_(std::move(document)) {}

PageTextBoxes::PageTextBoxes(PageTextBoxes&&) noexcept = default;
PageTextBoxes& PageTextBoxes::operator=(PageTextBoxes&&) noexcept = default;
PageTextBoxes::~PageTextBoxes() = default;

PageTextBoxes PageTextBoxes::fromFile(const std::string& utf8Path) {
    // Read from the file as pages are asked for: a large document is not copied into memory.
    silencePoppler();
    std::unique_ptr<poppler::document> document(poppler::document::load_from_file(utf8Path));
    // A locked document is treated like an unreadable one.
    if (document && document->is_locked()) {
        document.reset();
    }
    return PageTextBoxes(std::string(), std::move(document));
}

PageTextBoxes PageTextBoxes::fromBytes(std::string bytes) {
    silencePoppler();
    std::unique_ptr<poppler::document> document;
    // poppler takes the length as an int, so empty input and input of INT_MAX bytes or more leave
    // no document.
    if (!bytes.empty() && bytes.size() < static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        document.reset(poppler::document::load_from_raw_data(bytes.data(), static_cast<int>(bytes.size())));
    }
    if (document && document->is_locked()) {
        document.reset();
    }
    return PageTextBoxes(std::move(bytes), std::move(document));
}

std::vector<Rect> PageTextBoxes::boxesOf(int pageIndex, const Rect& visible, int rotation) const {
    std::vector<Rect> boxes;
    if (!document_ || pageIndex < 0 || pageIndex >= document_->pages()) {
        return boxes;
    }
    // A poppler page is created for each call and freed on return.
    std::unique_ptr<poppler::page> page(document_->create_page(pageIndex));
    if (!page) {
        return boxes;
    }
    for (const poppler::text_box& text : page->text_list()) {
        const poppler::rectf box = text.bbox();
        const Rect displayed{box.left(), box.top(), box.right(), box.bottom()};
        boxes.push_back(displayedToUserSpace(displayed, visible, rotation));
    }
    return boxes;
}

bool PageTextBoxes::coversText(int pageIndex, const Rect& area, const Rect& visible, int rotation) const {
    if (!document_ || pageIndex < 0 || pageIndex >= document_->pages()) {
        return false;
    }
    // At 90 or 270 degrees the displayed width is the visible box's height.
    const bool turned = rotation == 90 || rotation == 270;
    const double width = turned ? visible.height() : visible.width();
    const double height = turned ? visible.width() : visible.height();
    const Rect near = userToDisplayedSpace(area, visible, rotation);
    // Poppler keeps the characters of a slice by where they start, not by their whole box.
    const double left = std::max(0.0, near.left - kNearbyText);
    // In the displayed measures, near.bottom holds the upper edge and near.top the lower one.
    // Example: displayed x 100..150 and y 20..30 with the 24-point margin gives left 76, top 0
    // (clamped from -4), right 174, bottom 54.
    const double top = std::max(0.0, near.bottom - kNearbyText);
    const double right = std::min(width, near.right + kNearbyText);
    const double bottom = std::min(height, near.top + kNearbyText);
    // An area lying more than the margin outside the displayed page leaves an empty rectangle.
    if (left >= right || top >= bottom) {
        return false;
    }
    std::unique_ptr<poppler::page> page(document_->create_page(pageIndex));
    if (!page) {
        return false;
    }
    // poppler's rectf takes x, y, width and height.
    const std::vector<char> nearby = page->text(poppler::rectf(left, top, right - left, bottom - top)).to_utf8();
    // Text made only of whitespace or NUL characters counts as none.
    const bool someText = std::any_of(nearby.begin(), nearby.end(), [](char c) {
        return c != ' ' && c != '\n' && c != '\r' && c != '\t' && c != '\f' && c != '\0';
    });
    if (!someText) {
        return false;
    }
    // Every box on the page is extracted only after the cheap check found something.
    for (const Rect& text : boxesOf(pageIndex, visible, rotation)) {
        if (overlaps(area, text)) {
            return true;
        }
    }
    return false;
}

// Example with visible box {0, 0, 612, 792}: the user point (100, 700) is (100, 92) at rotation 0
// and (700, 100) at rotation 90. Any rotation other than 90, 180 or 270 is treated as 0.
Rect userToDisplayedSpace(const Rect& user, const Rect& visible, int rotation) {
    // The result holds x from the left in left/right and y from the top in bottom/top.
    auto toDisplayed = [&](double x, double y) -> std::pair<double, double> {
        switch (rotation) {
            case 90: return {y - visible.bottom, x - visible.left};
            case 180: return {visible.right - x, y - visible.bottom};
            case 270: return {visible.top - y, visible.right - x};
            default: return {x - visible.left, visible.top - y};
        }
    };
    // Both corners are mapped and then ordered, because a rotation can swap which corner is the
    // smaller one.
    const auto [x1, y1] = toDisplayed(user.left, user.bottom);
    const auto [x2, y2] = toDisplayed(user.right, user.top);
    return Rect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

Rect displayedToUserSpace(const Rect& displayed, const Rect& visible, int rotation) {
    // `displayed` holds x from the left in left/right and y from the top in bottom/top.
    auto toUser = [&](double x, double y) -> std::pair<double, double> {
        switch (rotation) {
            // This undoes the 90-degree case of userToDisplayedSpace: (700, 100) maps back to
            // (100, 700).
            case 90: return {visible.left + y, visible.bottom + x};
            case 180: return {visible.right - x, visible.bottom + y};
            case 270: return {visible.right - y, visible.top - x};
            default: return {visible.left + x, visible.top - y};
        }
    };
    const auto [x1, y1] = toUser(displayed.left, displayed.bottom);
    const auto [x2, y2] = toUser(displayed.right, displayed.top);
    return Rect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

}  // namespace hostapp::engine
