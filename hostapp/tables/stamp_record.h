#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/geometry.h"

// What the host stamped onto which page during a run: the text of every stamp as it reached the
// page, and where. The front ends use it after the run (page labels, warnings).
namespace hostapp::tables {

struct StampedText {
    int pageIndex = 0;
    std::string utf8Text;
    engine::Rect box;  // in the page's default user space
};

class StampRecord {
public:
    // `documentKey` names the document (its absolute path as the host holds it).
    void record(const std::string& documentKey, int pageIndex, std::string utf8Text, const engine::Rect& box);

    bool hasPage(const std::string& documentKey, int pageIndex) const;
    // The stamps of a document in the order they were made.
    const std::vector<StampedText>& stampsOf(const std::string& documentKey) const;
    // The text stamped last on each page of a document.
    std::map<int, std::string> textByPage(const std::string& documentKey) const;
    // The documents with stamps, in the order of their first stamp.
    const std::vector<std::string>& documents() const { return order_; }

    void clear();

private:
    std::map<std::string, std::vector<StampedText>> stamps_;
    std::map<std::string, std::set<int>> pages_;
    std::vector<std::string> order_;
};

}  // namespace hostapp::tables
