#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"

// What the host drew onto the pages of each document for plug-ins: the text of every stamp in the
// order it reached a page's content, with the page it went on and where. Front ends read it for a
// run's log (first and last text, pages stamped), a progress line while the run goes on, page
// labels and the warnings about where stamps landed; --update asks it which pages this run stamped.
namespace hostapp::tables {

struct HostTextElement;

struct StampedText {
    int pageIndex = 0;  // from 0
    std::string text;   // UTF-8
    engine::Rect box;   // in the page's default user space
};

// The stamps of one document file.
struct StampedDocument {
    std::string path;   // the document's file, UTF-8 system path
    int pageCount = 0;  // the document's page count when it was last stamped
    std::vector<StampedText> stamps;

    // The number of different pages that received a stamp.
    int pagesStamped() const;
    bool hasPage(int pageIndex) const;
    // The text stamped last on each page.
    std::map<int, std::string> textByPage() const;
};

class StampedTexts {
public:
    // Called after each stamp is recorded, with its document.
    using Listener = std::function<void(const StampedDocument& document, const StampedText& stamp)>;

    void record(const std::string& path, int pageCount, StampedText stamp);
    // The stamps of a file (UTF-8 system path, compared as given), or null when none was recorded.
    const StampedDocument* find(const std::string& path) const;
    // Every stamped document, in the order of its first stamp.
    const std::vector<StampedDocument>& documents() const { return documents_; }
    void onStamp(Listener listener) { listener_ = std::move(listener); }
    void clear();

private:
    std::vector<StampedDocument> documents_;
    std::map<std::string, std::size_t> indexOfPath_;
    Listener listener_;
};

// The stamp an element makes on page `pageIndex`: its runs' text joined and their boxes united.
// None when no run of it was drawn.
std::optional<StampedText> stampOfElement(const HostTextElement& element, int pageIndex);

}  // namespace hostapp::tables
