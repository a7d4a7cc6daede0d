// The host's warnings about where stamps landed, once after a run and naming the pages: a stamp
// that leaves the page's visible box (tiny pages, a crop box, large margins) and a stamp that
// covers text the page already showed. Images and drawings are no text: scanned pages do not
// warn. The stamps are made and saved all the same.
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/support/cli_runner.h"
#include "support/pdf/raw_pdf.h"

namespace quillmark::clitest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr char kOutside[] = "ページで番号が表示範囲の外にはみ出します";
constexpr char kOverText[] = "ページで番号がページ上の文字に重なります";

const std::string kShowHello = "BT /F1 12 Tf 72 720 Td (hello) Tj ET\n";

// A page whose footer, where the stamp goes (about 27 to 39 points above the bottom edge, in the
// middle), already holds a line of text.
std::string footerTextPdf() {
    return testsupport::rawOnePagePdf(kShowHello + "BT /F1 10 Tf 250 30 Td (Confidential footer) Tj ET\n");
}

// A scanned page: one image over the whole page and nothing else.
std::string scannedPdf() {
    return testsupport::rawOnePagePdf("q 595 0 0 842 0 0 cm BI /W 2 /H 2 /BPC 8 /CS /G ID " + std::string(4, '\x40') +
                                      "\nEI Q\n");
}

class StampWarnings : public ::testing::Test {
protected:
    CliRun number(const std::string& path, std::vector<std::string> more = {}) {
        std::vector<std::string> arguments = {"number", path, "-o", dir_.file("out.pdf"), "--footer", "--center",
                                              "--format", "- %page% -"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return runQuillmark(arguments, {"QUILLMARK_REGISTRY_DIR=" + registry_.path(), "TZ=UTC"});
    }

    TempDir dir_;
    TempDir registry_;
};

TEST_F(StampWarnings, PagesWhereTheStampLeavesTheVisibleBoxOrCoversTextAreNamedOnce) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> write;
        std::vector<std::string> options;
        std::vector<std::string> warnings;  // the whole warning lines expected, in order
    };
    const std::vector<Case> cases = {
        {"plain pages", [](const std::string& p) { writePdf(p, 3); }, {}, {}},
        {"scanned page", [](const std::string& p) { writeFileBytes(p, scannedPdf()); }, {}, {}},
        {"72 x 38 pt page among A4 pages",
         [](const std::string& p) { writePdf(p, {{595, 842}, {72, 38}, {595, 842}}); }, {},
         {std::string("warning: 1 ") + kOutside + ": 2"}},
        {"crop box above the footer",
         [](const std::string& p) { writeFileBytes(p, testsupport::rawOnePagePdf(kShowHello, "/CropBox [0 100 595 842]")); },
         {}, {std::string("warning: 1 ") + kOutside + ": 1"}},
        {"footer already holding text", [](const std::string& p) { writeFileBytes(p, footerTextPdf()); }, {},
         {std::string("warning: 1 ") + kOverText + ": 1"}},
        {"footer text, stamp in the header", [](const std::string& p) { writeFileBytes(p, footerTextPdf()); },
         {"--header"}, {}},
        {"twelve tiny pages", [](const std::string& p) { writePdf(p, std::vector<std::pair<double, double>>(12, {72, 38})); },
         {}, {std::string("warning: 12 ") + kOutside + ": 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 ほか 2 ページ"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir_.file("doc.pdf");
        c.write(path);
        const CliRun run = number(path, c.options);
        ASSERT_EQ(run.exitCode, 0) << run.all();
        std::vector<std::string> shown;
        for (std::size_t at = run.out.find("warning: "); at != std::string::npos; at = run.out.find("warning: ", at + 1)) {
            shown.push_back(run.out.substr(at, run.out.find('\n', at) - at));
        }
        EXPECT_EQ(shown, c.warnings) << run.all();
        EXPECT_THAT(pageText(dir_.file("out.pdf"), 1), HasSubstr("- 1 -")) << "the stamp is made all the same";
    }
}

// The stamp of an earlier run is text the page shows, unless this run replaces it; the stamp this
// run makes is not (it is not in the file yet).
TEST_F(StampWarnings, AnEarlierRunsStampCountsAsTextUnlessTheRunReplacesIt) {
    const std::string path = dir_.file("doc.pdf");
    const std::string stamped = dir_.file("stamped.pdf");
    writePdf(path, 2);
    const auto overText = [](const CliRun& run) { return run.out.find(kOverText) != std::string::npos; };
    const CliRun first = runQuillmark({"number", path, "-o", stamped, "--footer", "--center", "--format", "- %page% -"},
                                      {"QUILLMARK_REGISTRY_DIR=" + registry_.path(), "TZ=UTC"});
    ASSERT_EQ(first.exitCode, 0) << first.all();
    EXPECT_FALSE(overText(first)) << first.all();
    const CliRun again = number(stamped);
    ASSERT_EQ(again.exitCode, 0) << again.all();
    EXPECT_THAT(again.out, HasSubstr(std::string("warning: 2 ") + kOverText + ": 1, 2")) << again.all();
    const CliRun replacing = number(stamped, {"--update"});
    ASSERT_EQ(replacing.exitCode, 0) << replacing.all();
    EXPECT_FALSE(overText(replacing)) << replacing.all();
}

TEST_F(StampWarnings, ARunOverSeveralFilesNamesTheFileOfEachWarning) {
    const std::string first = dir_.file("first.pdf");
    const std::string tiny = dir_.file("tiny.pdf");
    writePdf(first, 2);
    writePdf(tiny, {{595, 842}, {72, 38}});
    const CliRun run = runQuillmark({"number", first, "--files", tiny, "--no-backup", "--footer", "--format", "%page%"},
                                    {"QUILLMARK_REGISTRY_DIR=" + registry_.path(), "TZ=UTC"});
    ASSERT_EQ(run.exitCode, 0) << run.all();
    EXPECT_THAT(run.out, HasSubstr(std::string("warning: tiny.pdf: 1 ") + kOutside + ": 2\n"));
    EXPECT_THAT(run.out, Not(HasSubstr("first.pdf:")));
}

}  // namespace
}  // namespace quillmark::clitest
