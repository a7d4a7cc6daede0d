#pragma once

#include <string>

// The independent command-line tools (qpdf, poppler-utils) that check what the tests wrote.
namespace testsupport {

struct ToolResult {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

// Runs a command line through the shell.
ToolResult runTool(const std::string& commandLine);
std::string shellQuote(const std::string& text);

// `qpdf --check` on the file (exit code 0 means no errors or warnings).
ToolResult qpdfCheck(const std::string& path, const std::string& password = "");
// The text pdftotext extracts from one page (from 1), or from all pages for 0.
std::string pdfText(const std::string& path, int page = 0);

}  // namespace testsupport
