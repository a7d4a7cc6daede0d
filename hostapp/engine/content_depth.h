#pragma once

#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

namespace hostapp::engine {

// How a page's content nests its graphics states: the lowest depth it reaches (negative when it
// restores more states than it saved, as a stray leading Q does) and the depth it ends at
// (positive when a q is never closed). Depth 0 is the page's own state.
struct ContentDepth {
    int lowest = 0;
    int final = 0;

    // The q a wrapper must put in front so the content never restores past the wrapper's own
    // state, and the Q it must put after the content to get back to the page's own state.
    int saves() const { return 1 + (lowest < 0 ? -lowest : 0); }
    int restores() const { return saves() + final; }
};

// Counts q and Q operators of a content stream as tokens, so strings, names and inline image
// data that happen to hold those letters are not counted.
class ContentDepthFilter : public QPDFObjectHandle::TokenFilter {
public:
    void handleToken(const QPDFTokenizer::Token& token) override;
    const ContentDepth& depth() const { return depth_; }

private:
    ContentDepth depth_;
};

// The depth of the page's content, all of its streams taken as one. Content that cannot be read
// is not counted: viewers skip it as well.
ContentDepth measureContentDepth(QPDFPageObjectHelper page);

}  // namespace hostapp::engine
