/*
 * Measures how a page's content nests graphics states: the library tokenizes every stream as one,
 * this filter counts q and Q words, and the filtered output is thrown away.
 */
#include "engine/content_depth.h"

#include <algorithm>

#include <qpdf/Pl_Discard.hh>

namespace hostapp::engine {

void ContentDepthFilter::handleToken(const QPDFTokenizer::Token& token) {
    if (token.getType() != QPDFTokenizer::tt_word) {
        return;
    }
    const std::string& word = token.getValue();
    if (word == "q") {
        ++depth_.final;
    } else if (word == "Q") {
        --depth_.final;
        // Only a Q lowers the depth, so the minimum is checked here alone.
        depth_.lowest = std::min(depth_.lowest, depth_.final);
    }
}

ContentDepth measureContentDepth(QPDFPageObjectHelper page) {
    ContentDepthFilter filter;
    Pl_Discard discard;
    try {
        page.filterContents(&filter, &discard);
    } catch (...) {
        // What was read before the damage is what viewers draw as well.
    }
    return filter.depth();
}

}  // namespace hostapp::engine
