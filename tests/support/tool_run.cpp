#include "support/tool_run.h"

#include <array>
#include <cstdio>

#include <sys/wait.h>

namespace testsupport {

std::string shellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

ToolResult runTool(const std::string& commandLine) {
    ToolResult result;
    // In a group, redirections of the command line itself win over the joining of the streams.
    std::FILE* pipe = ::popen(("{ " + commandLine + "\n} 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.output.append(buffer.data(), n);
    }
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace testsupport
