#pragma once

#include <string>
#include <vector>

#include "support/pdf/fixture_writer.h"
#include "support/pdf/pdf_reading.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

// PDF files made in code for the integration tests, and the independent tools that read results.
namespace quillmark::testing {

using testsupport::contentStreams;
using testsupport::FixturePage;
using testsupport::PdfWord;
using testsupport::pdfWords;
using testsupport::Rect;
using testsupport::runTool;
using testsupport::shellQuote;
using testsupport::TempDir;
using testsupport::ToolResult;

// Writes a document of these pages, each with its own resources and media box (UTF-8 system
// path), streams uncompressed; a page that names no media box is US Letter.
void writePdf(const std::string& path, const std::vector<FixturePage>& pages);

// Ascent and descent (as fractions of the font size) that the font descriptor of the first
// composite font on page `pageIndex` (from 0) declares.
struct FontMetrics {
    double ascent = 0;
    double descent = 0;
};
FontMetrics readCompositeFontMetrics(const std::string& pdfPath, int pageIndex);

}  // namespace quillmark::testing
