#pragma once

#include <string>
#include <vector>

// PDF files written byte by byte, for structures that no PDF library writes (hostile or damaged
// input). Object k is objects[k - 1]; object 1 is the catalog.
namespace testsupport {

// The file: header, the objects, a cross-reference table, a trailer with /Root 1 0 R.
std::string rawPdf(const std::vector<std::string>& objects);
// A stream object holding `data` as it is (no filter).
std::string rawStream(const std::string& data);

// One A4 page with Helvetica as /F1 and `content` as its only content stream. `pageEntries` go
// into the page dictionary; `moreObjects` follow as objects 6, 7, ...
std::string rawOnePagePdf(const std::string& content, const std::string& pageEntries = "",
                          const std::vector<std::string>& moreObjects = {});

// One page showing "deep" below `levels` /Pages nodes, each the only kid of the one above. The
// catalog names the root node, or the page itself (a damage readers repair through /Parent).
std::string rawDeepPageTreePdf(int levels, bool catalogNamesThePage = false);

}  // namespace testsupport
