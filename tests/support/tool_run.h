#pragma once

#include <string>

// Command-line tools run through the shell, as the tests call the independent checkers and the
// built programs.
namespace testsupport {

struct ToolResult {
    int exitCode = -1;
    std::string output;  // standard output, and standard error unless the command line sends it elsewhere
};

// Runs a command line through the shell and waits for it.
ToolResult runTool(const std::string& commandLine);
// `text` as one word of a shell command line.
std::string shellQuote(const std::string& text);

}  // namespace testsupport
