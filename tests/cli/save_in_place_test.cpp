// Documents numbered in place take the stamps as incremental updates: run after run, every stamp
// is drawn, embedded and extracted exactly, and the bytes of the file as it was stay in front.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/support/cli_runner.h"

namespace quillmark::clitest {
namespace {

using ::testing::HasSubstr;

struct Layout {
    const char* name;
    std::string qpdfOptions;  // how qpdf rewrites the document first, empty for as written
};

TEST(SaveInPlace, RunAfterRunAppendsTheStampsAndKeepsTheFileInFront) {
    const std::vector<Layout> layouts = {
        {"cross-reference table", ""},
        {"object streams", "--object-streams=generate"},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        TempDir dir;
        TempDir registry;
        const std::string doc = dir.file("doc.pdf");
        writePdf(doc, 3);
        if (!layout.qpdfOptions.empty()) {
            ASSERT_EQ(runTool("qpdf " + layout.qpdfOptions + " --replace-input " + shellQuote(doc)).exitCode, 0);
        }
        std::string before = readFileBytes(doc);
        const std::pair<const char*, const char*> runs[] = {{"--footer", "- %page% / %total% -"}, {"--header", "第%page%頁"}};
        for (const auto& [position, format] : runs) {
            const CliRun run = runQuillmark({"number", doc, "--no-backup", position, "--center", "--format", format},
                                            {"QUILLMARK_REGISTRY_DIR=" + registry.path(), "TZ=UTC"});
            ASSERT_EQ(run.exitCode, 0) << run.all();
            const std::string after = readFileBytes(doc);
            EXPECT_GT(after.size(), before.size());
            EXPECT_TRUE(after.compare(0, before.size(), before) == 0) << "appended after the file as it was";
            before = after;
        }
        EXPECT_EQ(qpdfCheck(doc).exitCode, 0) << qpdfCheck(doc).output;
        for (int page = 1; page <= 3; ++page) {
            const std::string text = pageText(doc, page);
            EXPECT_THAT(text, HasSubstr("Page " + std::to_string(page)));
            EXPECT_THAT(text, HasSubstr("- " + std::to_string(page) + " / 3 -"));
            EXPECT_THAT(text, HasSubstr("第" + std::to_string(page) + "頁"));
        }
        const testsupport::ToolResult fonts = runTool("pdffonts " + shellQuote(doc));
        EXPECT_THAT(fonts.output, HasSubstr("IPAexGothic")) << fonts.output;
        EXPECT_FALSE(testsupport::renderedArea(doc, 3, {0, 742, 595, 100}).empty());
    }
}

}  // namespace
}  // namespace quillmark::clitest
