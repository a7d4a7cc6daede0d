/*
 * Keeps the stamps of each document key in the order they were made, a set of their page indexes
 * for quick lookups, and the keys in the order of their first stamp. record fills all three, and
 * clear empties them together so they stay in step.
 */
#include "tables/stamp_record.h"

namespace hostapp::tables {

void StampRecord::record(const std::string& documentKey, int pageIndex, std::string utf8Text, const engine::Rect& box) {
    // try_emplace adds an empty list only for a new key, and `added` says so, so order_ gets each
    // key exactly once, at its first stamp.
    auto [found, added] = stamps_.try_emplace(documentKey);
    if (added) {
        order_.push_back(documentKey);
    }
    found->second.push_back(StampedText{pageIndex, std::move(utf8Text), box});
    pages_[documentKey].insert(pageIndex);
}

bool StampRecord::hasPage(const std::string& documentKey, int pageIndex) const {
    const auto found = pages_.find(documentKey);
    return found != pages_.end() && found->second.contains(pageIndex);
}

const std::vector<StampedText>& StampRecord::stampsOf(const std::string& documentKey) const {
    // A static empty list lets a key without stamps still get a reference that stays valid.
    static const std::vector<StampedText> kNone;
    const auto found = stamps_.find(documentKey);
    return found == stamps_.end() ? kNone : found->second;
}

std::map<int, std::string> StampRecord::textByPage(const std::string& documentKey) const {
    std::map<int, std::string> texts;
    for (const StampedText& stamp : stampsOf(documentKey)) {
        // A later stamp on the same page overwrites an earlier one: "1" and then "1a" on page 0
        // give {0: "1a"}.
        texts[stamp.pageIndex] = stamp.utf8Text;
    }
    return texts;
}

void StampRecord::clear() {
    stamps_.clear();
    pages_.clear();
    order_.clear();
}

}  // namespace hostapp::tables
