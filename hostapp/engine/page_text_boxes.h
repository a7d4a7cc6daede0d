#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace poppler {
class document;
}

namespace hostapp::engine {

// The boxes of the text pages already show, as poppler's text extraction finds it: images and
// drawings are not text, so a scanned page has none. Read from a whole PDF file (the document as
// it was before this host changed anything), independently of the engine's own reading.
class PageTextBoxes {
public:
    // A file poppler cannot read has no text boxes.
    static PageTextBoxes fromFile(const std::string& utf8Path);
    static PageTextBoxes fromBytes(std::string bytes);

    PageTextBoxes(PageTextBoxes&&) noexcept;
    PageTextBoxes& operator=(PageTextBoxes&&) noexcept;
    ~PageTextBoxes();

    // The text boxes of the page at `pageIndex`, in the page's default user space (y upwards).
    // `visible` and `rotation` are the page's visible box and rotation (see visible_box.h), which
    // poppler measures its boxes from.
    std::vector<Rect> boxesOf(int pageIndex, const Rect& visible, int rotation) const;

    // Some text box of the page shares area with `area` (page space). Most pages have no text
    // near a stamp, so poppler first reads only the text around the area (a margin of
    // kNearbyText points), which is much cheaper than the page's whole text; only when there is
    // some are the text boxes compared.
    bool coversText(int pageIndex, const Rect& area, const Rect& visible, int rotation) const;
    static constexpr double kNearbyText = 24;

private:
    PageTextBoxes(std::string bytes, std::unique_ptr<poppler::document> document);

    std::string bytes_;  // poppler reads from these for as long as the document lives
    std::unique_ptr<poppler::document> document_;
};

// A box in the page's default user space measured in the displayed page (the inverse of
// displayedToUserSpace below).
Rect userToDisplayedSpace(const Rect& user, const Rect& visible, int rotation);

// A box measured in the displayed page (from the top left of the visible box, y downwards, the
// page turned by `rotation`) in the page's default user space.
Rect displayedToUserSpace(const Rect& displayed, const Rect& visible, int rotation);

}  // namespace hostapp::engine
