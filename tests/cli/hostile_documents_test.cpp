// Documents built to break a PDF reader, run through the `quillmark` command: structures the PDF
// library would recurse through until the stack runs out are refused as damaged and left as they
// were; deep nesting the library cuts off itself neither crashes the host nor hides the stamp.
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/support/cli_runner.h"
#include "support/pdf/raw_pdf.h"

namespace quillmark::clitest {
namespace {

using ::testing::HasSubstr;

constexpr int kNesting = 100000;

std::string repeated(const std::string& piece, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += piece;
    return result;
}

const std::string kShowHello = "BT /F1 12 Tf 72 720 Td (hello) Tj ET\n";

class HostileDocuments : public ::testing::Test {
protected:
    CliRun quillmark(const std::vector<std::string>& arguments) {
        return runQuillmark(arguments, {"QUILLMARK_REGISTRY_DIR=" + registry_.path(), "TZ=UTC"});
    }

    TempDir dir_;
    TempDir registry_;
};

TEST_F(HostileDocuments, PageTreeDeepEnoughToExhaustTheStackIsRefusedAsDamaged) {
    const std::string path = dir_.file("deep.pdf");
    const std::string bytes = testsupport::rawDeepPageTreePdf(40000);
    writeFileBytes(path, bytes);
    for (const char* command : {"sizes", "number", "preview"}) {
        const CliRun run = quillmark({command, path});
        EXPECT_EQ(run.exitCode, 1) << command << run.all();
        EXPECT_THAT(run.err, HasSubstr("cannot open " + path + ": PDFファイルが壊れているため開けません。")) << command;
    }
    EXPECT_EQ(readFileBytes(path), bytes) << "byte for byte as it was";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1) << "no backup, no temporary";
}

TEST_F(HostileDocuments, DeepNestingNeitherCrashesNorHidesTheStamp) {
    struct Case {
        const char* name;
        std::string pdf;
        // The library writes an object it could not read as null, so the copy passes its check; a
        // page's content is kept as it was, and the check still reports the nesting in it.
        bool outputPassesCheck;
    };
    const std::string deepArrays = repeated("[", kNesting) + repeated("]", kNesting);
    const std::vector<Case> cases = {
        {"arrays in an object", testsupport::rawOnePagePdf(kShowHello, "/Deep 6 0 R", {deepArrays}), true},
        {"unclosed arrays in an object", testsupport::rawOnePagePdf(kShowHello, "/Deep 6 0 R", {repeated("[", kNesting)}), true},
        {"dictionaries in an object",
         testsupport::rawOnePagePdf(kShowHello, "/Deep 6 0 R", {repeated("<< /A ", kNesting) + repeated(">> ", kNesting)}), true},
        {"arrays in the content", testsupport::rawOnePagePdf(kShowHello + deepArrays), false},
        {"unclosed arrays in the content", testsupport::rawOnePagePdf(kShowHello + repeated("[", kNesting)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir_.file("nested.pdf");
        const std::string output = dir_.file("numbered.pdf");
        std::filesystem::remove(output);
        writeFileBytes(path, c.pdf);

        const CliRun sizes = quillmark({"sizes", path});
        EXPECT_EQ(sizes.exitCode, 0) << sizes.all();
        EXPECT_THAT(sizes.out, HasSubstr("1\t1\t209.9mm\t297.0mm\t0°"));

        // An object the library had to drop is a loss the user must accept before anything is
        // written; nesting inside page content is kept as it is, so that saves without asking.
        const bool objectDropped = c.outputPassesCheck;
        CliRun run = quillmark({"number", path, "-o", output, "--format", "STAMP%page%"});
        if (objectDropped) {
            EXPECT_EQ(run.exitCode, 1) << run.all();
            EXPECT_THAT(run.all(), HasSubstr("読み取れなかった"));
            EXPECT_FALSE(std::filesystem::exists(output));
            run = quillmark({"number", path, "-o", output, "--format", "STAMP%page%", "--allow-incomplete"});
        }
        ASSERT_EQ(run.exitCode, 0) << run.all();
        EXPECT_EQ(qpdfCheck(output).exitCode == 0, c.outputPassesCheck);
        EXPECT_THAT(pageText(output, 1), HasSubstr("hello"));
        EXPECT_THAT(pageText(output, 1), HasSubstr("STAMP1"));
        EXPECT_EQ(readFileBytes(path), c.pdf);
    }
}

// Content that ends inside a token or an object, as some producers write it: the stamp is still
// drawn where it belongs, and the page's own text stays.
TEST_F(HostileDocuments, ContentEndingInsideATokenStillTakesTheStamp) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"string", "(unterminated"},
        {"array in a text object", "BT /F1 12 Tf 72 600 Td [(a) -100 (b"},
        {"inline image data", "q 100 0 0 100 72 500 cm BI /W 4 /H 4 /BPC 8 /CS /G ID " + std::string(3, '\x10')},
    };
    for (const auto& [name, end] : cases) {
        SCOPED_TRACE(name);
        const std::string path = dir_.file("open.pdf");
        const std::string output = dir_.file("numbered.pdf");
        writeFileBytes(path, testsupport::rawOnePagePdf(kShowHello + end));
        const CliRun run = quillmark({"number", path, "-o", output, "--footer", "--center", "--format", "STAMP%page%"});
        ASSERT_EQ(run.exitCode, 0) << run.all();
        EXPECT_EQ(qpdfCheck(output).exitCode, 0);
        EXPECT_THAT(pageText(output, 1), HasSubstr("hello"));
        const std::vector<PdfWord> words = pdfWords(output, 1);
        const PdfWord* stamp = findWord(words, "STAMP1");
        ASSERT_NE(stamp, nullptr);
        EXPECT_GT(stamp->yMin, 842 - 72) << "in the footer";
    }
}

}  // namespace
}  // namespace quillmark::clitest
