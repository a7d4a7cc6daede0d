#pragma once

#include "support/file_bytes.h"
#include "support/pdf/fixture_writer.h"
#include "support/pdf/pdf_reading.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

// PDF files made in code for the engine's tests, and the independent tools that check results.
namespace hostapp::engine::testing {

using testsupport::contentStreams;
using testsupport::findWord;
using testsupport::FixtureDocument;
using testsupport::FixtureEncryption;
using testsupport::FixturePage;
using testsupport::pdfText;
using testsupport::PdfWord;
using testsupport::pdfWords;
using testsupport::qpdfCheck;
using testsupport::readFileBytes;
using testsupport::runTool;
using testsupport::shellQuote;
using testsupport::showTextContent;
using testsupport::TempDir;
using testsupport::ToolResult;
using testsupport::writeFileBytes;
using testsupport::writeFixture;

}  // namespace hostapp::engine::testing
