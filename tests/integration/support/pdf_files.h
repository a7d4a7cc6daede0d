#pragma once

#include <string>
#include <vector>

#include "support/pdf_reading.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

// PDF files made in code for the integration tests, and the independent tools that read results.
namespace quillmark::testing {

using testsupport::contentStreams;
using testsupport::PdfWord;
using testsupport::pdfWords;
using testsupport::runTool;
using testsupport::shellQuote;
using testsupport::TempDir;
using testsupport::ToolResult;

struct PageSpec {
    double mediaBox[4] = {0, 0, 612, 792};  // llx lly urx ury, as the file writes it
    int rotate = 0;
    std::string content;  // may use Helvetica as /F1
};

// Writes a document of these pages, each with its own media box and resources (UTF-8 system
// path), streams uncompressed.
void writePdf(const std::string& path, const std::vector<PageSpec>& pages);

// Ascent and descent (as fractions of the font size) that the font descriptor of the first
// composite font on page `pageIndex` (from 0) declares.
struct FontMetrics {
    double ascent = 0;
    double descent = 0;
};
FontMetrics readCompositeFontMetrics(const std::string& pdfPath, int pageIndex);

}  // namespace quillmark::testing
