#pragma once

#include <cstdint>

#include <qpdf/QPDFPageObjectHelper.hh>

#include "engine/geometry.h"

namespace hostapp::engine {

class Document;

// One page of an open document, acquired by index. A page is a light handle: it stays valid while
// its document keeps the reading state it was acquired from (until a save in place or close).
class Page {
public:
    Page(Document& document, int index, QPDFObjectHandle object);

    Document& document() const { return *document_; }
    int index() const { return index_; }

    // The media box, inherited from the page tree where the page has none, normalised. A page
    // without a usable media box gets US Letter, as viewers assume.
    Rect mediaBox() const;
    // The page rotation, inherited from the page tree: 0, 90, 180 or 270. Values that are not a
    // multiple of 90 count as 0.
    int rotation() const;

    // The library's page object. Raises DocumentClosed once the document read itself again.
    QPDFPageObjectHelper object() const;

private:
    void requireCurrent() const;

    Document* document_;
    int index_;
    QPDFObjectHandle object_;
    std::uint64_t generation_;
};

// Rotation normalisation shared with anything that reads /Rotate: multiples of 90 in 0..270.
int normaliseRotation(long long degrees);

}  // namespace hostapp::engine
