#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/font_reach.h"
#include "engine/geometry.h"
#include "engine/page.h"
#include "engine/page_text_boxes.h"

// The host's warnings about where stamps landed: a stamp that leaves the part of the page viewers
// show, and a stamp that covers text the page already showed. The stamps are made all the same;
// the front ends show each warning once after a run, naming the pages.
namespace hostapp::tables {

class StampChecks {
public:
    // Checks a stamp just made on `page` with `box` (page space). A quick look at the page's
    // content first rules out pages whose text cannot reach the stamp; for the others the page's
    // earlier text is read from the document's file (loaded once per document, on the first such
    // page). With `withoutOwnStamps`, stamps this host made before do not count as text (they are
    // being replaced).
    void check(const std::string& documentKey, const engine::Page& page, const engine::Rect& box, bool withoutOwnStamps);

    // The warnings since the last call (UTF-8, without the icon word), at most one per kind and
    // document; the record starts afresh.
    std::vector<std::string> take();

private:
    struct Findings {
        std::string displayName;  // the file's name
        std::set<int> outside;    // page indexes
        std::set<int> overText;
    };

    const engine::PageTextBoxes& textOf(const std::string& documentKey, const engine::Page& page, bool withoutOwnStamps);

    bool textMayReach(const engine::Page& page, const engine::Rect& stamp, bool withoutOwnStamps);

    std::map<std::string, engine::PageTextBoxes> text_;
    std::map<std::string, Findings> findings_;
    std::vector<std::string> order_;
};

// "2 ページで...: 1, 5": the count, then the first pages (from 1) and how many more there are.
std::string pageListWarning(const std::string& what, const std::set<int>& pageIndexes);

}  // namespace hostapp::tables
