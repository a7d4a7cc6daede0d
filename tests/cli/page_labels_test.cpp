// `quillmark number --page-labels`: the document's page labels follow the stamped numbers, so a
// viewer's page box shows what the page shows. Runs of numbers become one label range each; texts
// that are no such run (zero-padded numbers, a total after the number) label their page alone;
// pages not stamped keep the labels they had. Read back with `qpdf --json`.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/support/cli_runner.h"

namespace quillmark::clitest {
namespace {

// The /PageLabels ranges as qpdf reads them, its JSON without white space.
std::string pageLabels(const std::string& path) {
    const testsupport::ToolResult json = runTool("qpdf --json --json-key=pagelabels " + shellQuote(path));
    std::string compact;
    for (char c : json.output) {
        if (c != ' ' && c != '\n') compact += c;
    }
    const std::size_t start = compact.find("\"pagelabels\":");
    return start == std::string::npos ? compact : compact.substr(start + 13, compact.rfind(']') - start - 12);
}

std::string range(int index, const std::string& label) {
    return "{\"index\":" + std::to_string(index) + ",\"label\":{" + label + "}}";
}

class PageLabels : public ::testing::Test {
protected:
    CliRun number(const std::string& input, const std::string& output, std::vector<std::string> more) {
        std::vector<std::string> arguments = {"number", input, "-o", output, "--page-labels"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return runQuillmark(arguments, {"QUILLMARK_REGISTRY_DIR=" + registry_.path(), "TZ=UTC"});
    }

    TempDir dir_;
    TempDir registry_;
};

TEST_F(PageLabels, LabelsFollowTheStampedNumbers) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        std::string labels;
    };
    const std::vector<Case> cases = {
        {"upper case roman", {"--style", "ROMAN", "--format", "%page%"}, "[" + range(0, "\"/S\":\"/R\",\"/St\":1") + "]"},
        {"prefix and a later start", {"--format", "P-%page%", "--start", "5"},
         "[" + range(0, "\"/P\":\"u:P-\",\"/S\":\"/D\",\"/St\":5") + "]"},
        {"zero-padded from the second page", {"--style", "arabic6", "--format", "ABC%page%", "--from", "2"},
         "[" + range(0, "\"/S\":\"/D\",\"/St\":1") + "," + range(1, "\"/P\":\"u:ABC000001\",\"/St\":1") + "," +
             range(2, "\"/P\":\"u:ABC000002\",\"/St\":1") + "]"},
        {"with the total", {"--format", "%page%/%total%", "--to", "2"},
         "[" + range(0, "\"/P\":\"u:1/3\",\"/St\":1") + "," + range(1, "\"/P\":\"u:2/3\",\"/St\":1") + "," +
             range(2, "\"/S\":\"/D\",\"/St\":3") + "]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string input = dir_.file("doc.pdf");
        const std::string output = dir_.file("labelled.pdf");
        writePdf(input, 3);
        const CliRun run = number(input, output, c.options);
        ASSERT_EQ(run.exitCode, 0) << run.all();
        EXPECT_EQ(pageLabels(output), c.labels);
        EXPECT_EQ(qpdfCheck(output).exitCode, 0);
    }
}

TEST_F(PageLabels, PagesNotStampedKeepTheLabelsTheyHad) {
    const std::string input = dir_.file("doc.pdf");
    const std::string roman = dir_.file("roman.pdf");
    const std::string later = dir_.file("later.pdf");
    writePdf(input, 4);
    ASSERT_EQ(number(input, roman, {"--style", "roman", "--format", "%page%"}).exitCode, 0);
    const CliRun run = number(roman, later, {"--from", "3", "--format", "X%page%", "--update"});
    ASSERT_EQ(run.exitCode, 0) << run.all();
    EXPECT_EQ(pageLabels(later), "[" + range(0, "\"/S\":\"/r\",\"/St\":1") + "," +
                                     range(2, "\"/P\":\"u:X\",\"/S\":\"/D\",\"/St\":1") + "]");
    // Without the option the labels stay as they were.
    const std::string plain = dir_.file("plain.pdf");
    ASSERT_EQ(runQuillmark({"number", input, "-o", plain}, {"QUILLMARK_REGISTRY_DIR=" + registry_.path()}).exitCode, 0);
    EXPECT_EQ(pageLabels(plain), "[]");
}

// Files after the first are saved by the plug-in itself as the run goes: they get their labels too,
// numbered on as the series goes. A document whose stamps are the page numbers viewers show
// anyway is left without labels.
TEST_F(PageLabels, EveryFileOfASeriesIsLabelledWhenItIsSaved) {
    const std::string first = dir_.file("first.pdf");
    const std::string second = dir_.file("second.pdf");
    writePdf(first, 2);
    writePdf(second, 2);
    const CliRun run = runQuillmark({"number", first, "--files", second, "--serial", "--no-backup", "--page-labels",
                                     "--format", "%page%"},
                                    {"QUILLMARK_REGISTRY_DIR=" + registry_.path(), "TZ=UTC"});
    ASSERT_EQ(run.exitCode, 0) << run.all();
    EXPECT_EQ(pageLabels(first), "[]") << "numbers a viewer shows anyway need no labels";
    EXPECT_EQ(pageLabels(second), "[" + range(0, "\"/S\":\"/D\",\"/St\":3") + "]");
}

}  // namespace
}  // namespace quillmark::clitest
