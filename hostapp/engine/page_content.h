#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/page.h"
#include "engine/text_element.h"

namespace hostapp::engine {

// The editable content of one page: the new elements to draw on it, in drawing order. The page's
// existing content is not taken apart; writing back draws the elements above all of it.
class PageContent {
public:
    // Insert positions at or beyond the end (this one included) put the element after the last.
    static constexpr long long kAfterLast = 0x7FFFFFFE;

    explicit PageContent(Page page) : page_(std::move(page)) {}

    const Page& page() const { return page_; }
    std::size_t elementCount() const { return elements_.size(); }
    // Raises InvalidArgument outside 0 .. elementCount() - 1.
    const std::shared_ptr<TextElement>& element(std::size_t index) const;

    // Puts the element at `position` (0 = drawn first). Raises InvalidArgument for a negative
    // position or a missing element.
    void insert(std::shared_ptr<TextElement> element, long long position = kAfterLast);

    // Adds one content stream to the page that draws the elements, above the existing content,
    // with their fonts in the page's resources, and marks the document modified. The elements are
    // then part of the page: the content is empty again, and a later write back adds only what
    // was inserted since. Writing back with no elements changes nothing.
    void writeBack();

private:
    Page page_;
    std::vector<std::shared_ptr<TextElement>> elements_;
};

}  // namespace hostapp::engine
