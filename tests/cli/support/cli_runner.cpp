/*
 * Builds the fixture PDFs the CLI tests feed in, and runs the built quillmark through a shell
 * command. writePdf turns page sizes into a fixture document with resources on each page;
 * runQuillmark quotes every environment assignment and argument, runs them under env with standard
 * input from /dev/null, and reads standard error back from a file in a scratch folder that lives
 * only for the call.
 */
#include "cli/support/cli_runner.h"

#include "support/pdf/fixture_writer.h"

namespace quillmark::clitest {

void writePdf(const std::string& path, const std::vector<std::pair<double, double>>& pageSizes) {
    testsupport::FixtureDocument document;
    document.resources = testsupport::FixtureResources::EachPage;
    int number = 0;
    for (const auto& [width, height] : pageSizes) {
        ++number;
        // The text's baseline sits at half the page height, cut to whole points: 421 on an A4
        // page, 19 on a 38 point page.
        const std::string content = "BT /F1 24 Tf 72 " + std::to_string(static_cast<int>(height / 2)) + " Td (Page " +
                                    std::to_string(number) + ") Tj ET";
        document.pages.push_back({content, testsupport::Rect{0, 0, width, height}, std::nullopt});
    }
    testsupport::writeFixture(path, document);
}

void writePdf(const std::string& path, int count) {
    writePdf(path, std::vector<std::pair<double, double>>(count, {595, 842}));
}

CliRun runQuillmark(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    TempDir scratch;
    std::string command = "env";
    for (const auto& assignment : environment) command += " " + shellQuote(assignment);
    command += " " + shellQuote(QUILLMARK_CLI_PATH);
    for (const auto& argument : arguments) command += " " + shellQuote(argument);
    // Standard output comes back through runTool; standard error goes to the file so the two stay
    // apart.
    command += " 2>" + shellQuote(scratch.file("err")) + " </dev/null";
    CliRun run;
    const testsupport::ToolResult tool = runTool(command);
    run.exitCode = tool.exitCode;
    run.out = tool.output;
    run.err = readFileBytes(scratch.file("err"));
    return run;
}

}  // namespace quillmark::clitest
