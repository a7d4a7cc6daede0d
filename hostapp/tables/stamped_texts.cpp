/*
 * Records stamps per path in documents_, with indexOfPath_ mapping each path to its position
 * there, so documents keep the order of their first stamp. record and find both go through that
 * index. stampOfElement turns an element's drawn runs into one stamp.
 */
#include "tables/stamped_texts.h"

#include <algorithm>
#include <set>

#include "tables/host_objects.h"
#include "win/sys/cp932.h"

namespace hostapp::tables {

int StampedDocument::pagesStamped() const {
    std::set<int> pages;
    for (const StampedText& stamp : stamps) pages.insert(stamp.pageIndex);
    return static_cast<int>(pages.size());
}

bool StampedDocument::hasPage(int pageIndex) const {
    return std::any_of(stamps.begin(), stamps.end(),
                       [pageIndex](const StampedText& stamp) { return stamp.pageIndex == pageIndex; });
}

std::map<int, std::string> StampedDocument::textByPage() const {
    std::map<int, std::string> texts;
    for (const StampedText& stamp : stamps) texts[stamp.pageIndex] = stamp.text;
    return texts;
}

void StampedTexts::record(const std::string& path, int pageCount, StampedText stamp) {
    // A new path is given the index that the push_back below produces; an existing path keeps its
    // own index.
    auto [found, added] = indexOfPath_.try_emplace(path, documents_.size());
    if (added) documents_.push_back(StampedDocument{path, 0, {}});
    // The reference is taken after the push_back, because push_back may move the vector's
    // elements.
    StampedDocument& document = documents_[found->second];
    // pageCount is overwritten with every stamp, so it holds the count at the last stamp.
    document.pageCount = pageCount;
    document.stamps.push_back(std::move(stamp));
    if (listener_) listener_(document, document.stamps.back());
}

const StampedDocument* StampedTexts::find(const std::string& path) const {
    const auto found = indexOfPath_.find(path);
    return found == indexOfPath_.end() ? nullptr : &documents_[found->second];
}

void StampedTexts::clear() {
    documents_.clear();
    indexOfPath_.clear();
}

std::optional<StampedText> stampOfElement(const HostTextElement& element, int pageIndex) {
    std::optional<StampedText> stamp;
    for (const HostTextRun& run : element.runs) {
        // Runs without an engine object are skipped; if none has one, the result stays empty.
        if (!run.engine) continue;
        const engine::Rect box = run.engine->boundingBox();
        if (!stamp) {
            stamp = StampedText{pageIndex, {}, box};
        } else {
            // Unites the boxes: {0, 0, 10, 12} and {10, 0, 25, 12} give {0, 0, 25, 12}.
            stamp->box = engine::Rect{std::min(stamp->box.left, box.left), std::min(stamp->box.bottom, box.bottom),
                                      std::max(stamp->box.right, box.right), std::max(stamp->box.top, box.top)};
        }
        // Each run's bytes are converted from code page 932 and appended in run order.
        stamp->text += win::sys::cp932ToUtf8(run.engine->bytes());
    }
    return stamp;
}

}  // namespace hostapp::tables
