#include "tables/stamped_texts.h"

#include <set>

#include "tables/host_objects.h"
#include "tables/host_paths.h"
#include "win/sys/cp932.h"

namespace hostapp::tables {

int StampedDocument::pagesStamped() const {
    std::set<int> pages;
    for (const StampedText& stamp : stamps) pages.insert(stamp.pageIndex);
    return static_cast<int>(pages.size());
}

void StampedTexts::record(const std::string& path, int pageCount, int pageIndex, std::string text) {
    auto [found, added] = indexOfPath_.try_emplace(path, documents_.size());
    if (added) documents_.push_back(StampedDocument{path, 0, {}});
    StampedDocument& document = documents_[found->second];
    document.pageCount = pageCount;
    document.stamps.push_back(StampedText{pageIndex, std::move(text)});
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

void recordStampedElements(StampedTexts& record, const HostPage& page, const std::vector<HostTextElement*>& elements) {
    if (page.document == nullptr || !page.document->engine) return;
    const std::string path = systemPathOf(page.document->path);
    const int pageCount = page.document->engine->pageCount();
    for (const HostTextElement* element : elements) {
        std::string text;
        for (const HostTextRun& run : element->runs) {
            if (run.engine) text += win::sys::cp932ToUtf8(run.engine->bytes());
        }
        record.record(path, pageCount, page.index, std::move(text));
    }
}

}  // namespace hostapp::tables
