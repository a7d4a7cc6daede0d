#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/file_bytes.h"
#include "support/pdf/pdf_reading.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

// Running the built `quillmark` as a user would, on PDF files made by the tests; the results are
// read back with the test kit's independent tools (qpdf, pdftotext, pdffonts).
namespace quillmark::clitest {

using testsupport::findWord;
using testsupport::pageText;
using testsupport::pdfPageCount;
using testsupport::PdfWord;
using testsupport::pdfWords;
using testsupport::qpdfCheck;
using testsupport::readFileBytes;
using testsupport::runTool;
using testsupport::shellQuote;
using testsupport::TempDir;
using testsupport::writeFileBytes;

// Writes a document with one page per entry (media box width and height in points); page k
// (from 1) shows "Page k" in 24 point Helvetica.
void writePdf(const std::string& path, const std::vector<std::pair<double, double>>& pageSizes);
// `count` A4 pages.
void writePdf(const std::string& path, int count);

struct CliRun {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error
    std::string all() const { return out + err; }
};

// Runs the built quillmark with these arguments (and extra environment assignments such as
// "TZ=UTC"), standard error not a terminal.
CliRun runQuillmark(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {});

}  // namespace quillmark::clitest
