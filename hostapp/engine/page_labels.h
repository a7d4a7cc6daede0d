#pragma once

#include <map>
#include <string>
#include <vector>

namespace hostapp::engine {

class Document;

// A page's label as a /PageLabels range gives it: a prefix, then the number in a style
// ('D' decimal, 'R'/'r' upper/lower case roman, 'A'/'a' letters; 0 for none, the prefix alone).
struct PageLabel {
    std::string prefix;  // UTF-8
    char style = 0;
    long long number = 1;

    bool operator==(const PageLabel&) const = default;
    // This label is the one that follows `previous` in a range of `previous`.
    bool continues(const PageLabel& previous) const;
};

// The label that shows `text` (UTF-8) as a viewer's page box would: a prefix and a decimal or
// roman number where the text ends in one (without leading zeros), else the text as a prefix alone.
PageLabel labelShowing(const std::string& text);

// The label the document's /PageLabels give each page; decimal page numbers where it has none.
std::vector<PageLabel> currentPageLabels(Document& document);

// Writes the document's /PageLabels so that page i has labels[i]: one range per run of pages whose
// labels continue each other. Marks the document modified.
void writePageLabels(Document& document, const std::vector<PageLabel>& labels);

// The labels of a document where the pages in `stampedTexts` (index to the text stamped on it)
// show that text; the others keep `current`. A stamped page that continues no range of its
// neighbours is labelled by its text alone.
std::vector<PageLabel> labelsFollowingStamps(const std::vector<PageLabel>& current,
                                             const std::map<int, std::string>& stampedTexts);

}  // namespace hostapp::engine
