#pragma once

#include <string>
#include <vector>

#include "support/tool_run.h"

// What the independent readers, poppler's tools and qpdf, read back from a written PDF file.
namespace testsupport {

// `qpdf --check` on the file (exit code 0 means no errors or warnings).
ToolResult qpdfCheck(const std::string& path, const std::string& password = "");
// The number of pages qpdf counts without a warning, or -1.
int pdfPageCount(const std::string& path);

// The text pdftotext extracts from one page (from 1), or from all pages for 0, with whatever the
// tool says about the file.
std::string pdfText(const std::string& path, int page = 0);
// The text of one page (from 1) as one line: white space runs made single spaces, none at either
// end, the tool's messages left out.
std::string pageText(const std::string& path, int page);

// One word as `pdftotext -bbox` reports it: page space of the displayed page, from the top left,
// y downwards, in points.
struct PdfWord {
    std::string text;  // UTF-8
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    int page = 0;  // from 1
};
// The words on one page (from 1), or on all pages for 0.
std::vector<PdfWord> pdfWords(const std::string& path, int page = 0);
// The first word with that text, or nullptr.
const PdfWord* findWord(const std::vector<PdfWord>& words, const std::string& text);

// The decoded content of every content stream of a page (from 0), in drawing order.
std::vector<std::string> contentStreams(const std::string& path, int pageIndex);

}  // namespace testsupport
