#pragma once

#include <string>

#include "support/pdf_fixture.h"
#include "support/pdf_reading.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

// PDF files made in code for the engine's tests, and the independent tools that check results.
namespace hostapp::engine::testing {

using testsupport::contentStreams;
using testsupport::findWord;
using testsupport::FixtureEncryption;
using testsupport::FixturePage;
using testsupport::FixtureSpec;
using testsupport::pdfText;
using testsupport::PdfWord;
using testsupport::pdfWords;
using testsupport::qpdfCheck;
using testsupport::renderedArea;
using testsupport::runTool;
using testsupport::shellQuote;
using testsupport::showTextContent;
using testsupport::TempDir;
using testsupport::ToolResult;
using testsupport::writeFixture;

std::string readFileBytes(const std::string& path);
void writeFileBytes(const std::string& path, const std::string& bytes);

}  // namespace hostapp::engine::testing
