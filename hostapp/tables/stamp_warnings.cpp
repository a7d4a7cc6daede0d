/*
 * Checks each stamp as it is made and collects, per document, the pages where it leaves the
 * visible box and the pages where it covers earlier text. take then turns these into warning
 * lines. check shrinks the box by the tolerance before both tests. The text test runs a cheap
 * reach test first and reads the page text boxes only when that test passes. textOf loads those
 * boxes once per document and caches them in text_. take emits the lines in order_ and clears all
 * three members, so each run is a series of check calls followed by one take.
 */
#include "tables/stamp_warnings.h"

#include <filesystem>

#include "engine/document.h"
#include "engine/page_text_reach.h"
#include "engine/stamp_removal.h"
#include "engine/visible_box.h"

namespace hostapp::tables {

namespace {

// At most this many page numbers are written out in a warning; the rest are only counted.
constexpr std::size_t kPagesNamed = 10;

// A stamp's box reaching this far (points) over the page's edge or into a text box does not count:
// boxes that merely touch differ by rounding.
constexpr double kTolerance = 0.5;

// Moves each side inward: {0, 0, 100, 20} shrunk by 0.5 gives {0.5, 0.5, 99.5, 19.5}.
engine::Rect shrunk(const engine::Rect& box, double by) {
    return {box.left + by, box.bottom + by, box.right - by, box.top - by};
}

}  // namespace

std::string pageListWarning(const std::string& what, const std::set<int>& pageIndexes) {
    std::string pages;
    std::size_t named = 0;
    for (int index : pageIndexes) {
        // With 12 pages, the 11th pass finds 10 pages already named, appends a count of 2 more,
        // and stops.
        if (named == kPagesNamed) {
            pages += " ほか " + std::to_string(pageIndexes.size() - kPagesNamed) + " ページ";
            break;
        }
        // Indexes count from 0 but are written from 1, so index 4 shows as 5.
        pages += (named == 0 ? "" : ", ") + std::to_string(index + 1);
        ++named;
    }
    // The total count leads, followed by `what` and then the list of pages.
    return std::to_string(pageIndexes.size()) + " ページで" + what + ": " + pages;
}

void StampChecks::check(const std::string& documentKey, const engine::Page& page, const engine::Rect& box,
                        bool withoutOwnStamps) {
    // The display name is taken from the page's document path only when the key is first seen.
    auto [found, added] = findings_.try_emplace(documentKey);
    if (added) {
        order_.push_back(documentKey);
        found->second.displayName = std::filesystem::path(page.document().path()).filename().string();
    }
    Findings& findings = found->second;
    const engine::Rect visible = engine::visibleBox(page);
    const engine::Rect stamp = shrunk(box, kTolerance);
    // Because the stamp was shrunk first, a box that overshoots the visible edge by up to 0.5
    // points still counts as inside.
    if (!engine::liesInside(stamp, visible)) {
        findings.outside.insert(page.index());
    }
    // && short-circuits, so a document's text boxes are loaded only for pages where the quick test
    // says text may reach the stamp.
    if (textMayReach(page, stamp, withoutOwnStamps) &&
        textOf(documentKey, page, withoutOwnStamps).coversText(page.index(), stamp, visible, page.rotation())) {
        findings.overText.insert(page.index());
    }
}

bool StampChecks::textMayReach(const engine::Page& page, const engine::Rect& stamp, bool withoutOwnStamps) {
    engine::Document& document = page.document();
    // The content's part was found as the page was stamped, unless the run replaces earlier stamps
    // (then no stamp of this host counts as text, and the page is read here).
    const engine::TextReach* content = withoutOwnStamps ? nullptr : document.contentTextReachOf(page.index());
    if (content != nullptr) {
        return engine::pageTextReach(document.pdf(), page.object(), *content, document.fontReaches(), page.rotation())
            .meets(stamp);
    }
    const engine::UnseenStamps unseen{document.highestFileObjectId(), withoutOwnStamps};
    return engine::textMayReach(document.pdf(), page.object(), stamp, unseen, document.fontReaches(), page.rotation());
}

const engine::PageTextBoxes& StampChecks::textOf(const std::string& documentKey, const engine::Page& page,
                                                 bool withoutOwnStamps) {
    // The cache is keyed by document only, so the withoutOwnStamps of the first call decides which
    // text is kept until take clears it.
    auto found = text_.find(documentKey);
    if (found == text_.end()) {
        const std::string& path = page.document().path();
        engine::PageTextBoxes boxes = withoutOwnStamps ? engine::PageTextBoxes::fromBytes(engine::fileWithoutOwnStamps(path))
                                                       : engine::PageTextBoxes::fromFile(path);
        found = text_.emplace(documentKey, std::move(boxes)).first;
    }
    return found->second;
}

std::vector<std::string> StampChecks::take() {
    std::vector<std::string> warnings;
    // The file name is put in front of each line only when more than one document was checked.
    const bool severalDocuments = order_.size() > 1;
    for (const std::string& key : order_) {
        // Every key in order_ was added to findings_ at the same time, so operator[] inserts
        // nothing here.
        const Findings& findings = findings_[key];
        const std::string file = severalDocuments ? findings.displayName + ": " : "";
        if (!findings.outside.empty()) {
            warnings.push_back(file + pageListWarning("番号が表示範囲の外にはみ出します", findings.outside));
        }
        if (!findings.overText.empty()) {
            warnings.push_back(file + pageListWarning("番号がページ上の文字に重なります", findings.overText));
        }
    }
    // Clearing text_ as well means the next run reads the files afresh.
    findings_.clear();
    order_.clear();
    text_.clear();
    return warnings;
}

}  // namespace hostapp::tables
