// Stamps this host can find again: a run with --update replaces the stamps it made before instead
// of stacking new ones on them, and `remove` takes them all out, leaving every page's own content
// streams and resources as they were before the first stamp. Content of other programs, their
// pagination artifacts included, is never touched.
#include <filesystem>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "cli/support/cli_runner.h"
#include "support/pdf/fixture_writer.h"
#include "support/pdf/raw_pdf.h"

namespace quillmark::clitest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::contentStreams;

// One complete text object ending in a newline, drawn with font /F1; the raw fixtures below use it
// as a stream of their own or append broken content after it.
const std::string kShowHello = "BT /F1 12 Tf 72 720 Td (hello) Tj ET\n";

// Counts matches that do not overlap: each search resumes past the end of the last match, so "OLD"
// is found twice in "OLD1 OLD2" and "aa" once in "aaa".
int occurrences(const std::string& text, const std::string& word) {
    int count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++count;
    return count;
}

// An object as text with every reference replaced by what it refers to (a few levels deep), so
// that documents written with other object numbers compare equal.
std::string resolved(QPDFObjectHandle object, int depth = 0) {
    // The cap ends the walk on reference cycles and bounds the text; both documents are cut at the
    // same depth, so equal structures still compare equal.
    if (depth > 6) return "...";
    if (object.isDictionary()) {
        std::string text = "<<";
        // qpdf returns the keys as a sorted set, so the order of entries in the file does not
        // change the text.
        for (const std::string& key : object.getKeys()) text += " " + key + " " + resolved(object.getKey(key), depth + 1);
        return text + " >>";
    }
    if (object.isArray()) {
        std::string text = "[";
        for (QPDFObjectHandle& item : object.getArrayAsVector()) text += " " + resolved(item, depth + 1);
        return text + " ]";
    }
    // Streams become the bare word, so their dictionaries and data are not compared; other values
    // are written out by unparseResolved.
    return object.isStream() ? "stream" : object.unparseResolved();
}

// The resources a page's content sees (its own or inherited from the page tree), resolved, and
// where they stand.
std::string resourcesSeen(const std::string& path, int pageIndex) {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(path.c_str());
    // pageIndex counts from 0; at() throws for a page past the end, which fails the test.
    QPDFPageObjectHelper page = QPDFPageDocumentHelper(pdf).getAllPages().at(static_cast<std::size_t>(pageIndex));
    // Only a /Resources key on the page itself counts as own; getAttribute otherwise takes the
    // nearest ancestor's. The prefix makes resources moved between page and tree a difference even
    // when their resolved text matches.
    const bool own = page.getObjectHandle().hasKey("/Resources");
    return std::string(own ? "own " : "inherited ") + resolved(page.getAttribute("/Resources", false));
}

// A page tree whose node holds the resources every page inherits.
void writeInheritedResourcesPdf(const std::string& path) {
    testsupport::FixtureDocument document;
    // Resources and media box sit only on the tree node, so resourcesSeen reports both pages as
    // inherited.
    document.resources = testsupport::FixtureResources::PageTree;
    document.inheritedMediaBox = testsupport::Rect{0, 0, 595, 842};
    document.pages = {{testsupport::showTextContent("first")}, {testsupport::showTextContent("second")}};
    testsupport::writeFixture(path, document);
}

// One page whose content is three streams: its own text, another program's page number marked as a
// pagination artifact, and a stream that carries this host's key in its dictionary but whose
// content lacks the mark.
std::string pdfWithOtherProgramsArtifacts() {
    // Entries are referred to by their place in the list: catalog 1, page tree 2, page 3, font 4,
    // content streams 5 to 7. substr(3) drops the opening that rawStream writes before its
    // dictionary entries, so /QMStamp joins that stream's own dictionary.
    return testsupport::rawPdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> "
        "/Contents [5 0 R 6 0 R 7 0 R] >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        testsupport::rawStream(kShowHello),
        testsupport::rawStream("/Artifact <</Type /Pagination>> BDC BT /F1 10 Tf 300 20 Td (OTHER) Tj ET EMC\n"),
        "<< /QMStamp 1 " + testsupport::rawStream("BT /F1 10 Tf 300 60 Td (KEYED) Tj ET\n").substr(3),
    });
}

class StampsFoundAgain : public ::testing::Test {
protected:
    CliRun quillmark(std::vector<std::string> arguments) {
        // All runs of one test share the fixture's registry folder, and gtest builds a fresh
        // fixture for each test, so registry state never carries from one test to the next; TZ=UTC
        // fixes local time.
        return runQuillmark(arguments, {"QUILLMARK_REGISTRY_DIR=" + registry_.path(), "TZ=UTC"});
    }
    // Stamps `input` into `output` with the footer format given, and checks that the run saved.
    void stamp(const std::string& input, const std::string& output, const std::string& format,
               std::vector<std::string> more = {}) {
        std::vector<std::string> arguments = {"number", input, "-o", output, "--footer", "--center", "--format", format};
        arguments.insert(arguments.end(), more.begin(), more.end());
        const CliRun run = quillmark(arguments);
        // A fatal assertion here returns only from stamp; the calling test goes on after a failed
        // run, so later checks may report too.
        ASSERT_EQ(run.exitCode, 0) << run.all();
    }

    TempDir dir_;
    TempDir registry_;
};

TEST_F(StampsFoundAgain, UpdateReplacesTheEarlierStampsInsteadOfStackingNewOnes) {
    const std::string original = dir_.file("original.pdf");
    const std::string once = dir_.file("once.pdf");
    writePdf(original, 3);
    // once.pdf shows OLD1, OLD2 and OLD3 at the foot of the three pages.
    stamp(original, once, "OLD%page%");

    struct Case {
        const char* name;
        std::vector<std::string> options;
        std::vector<std::string> pageOne;  // words page 1 shows afterwards
        std::vector<std::string> pageThree;
    };
    // Each case stamps once.pdf again with NEW. With --from 2 only pages 2 and 3 are stamped and
    // counting starts at the range, so page 3 shows NEW2, while page 1 keeps OLD1 because an
    // update replaces stamps only on pages it stamps.
    const std::vector<Case> cases = {
        {"stacked without --update", {}, {"OLD1", "NEW1"}, {"OLD3", "NEW3"}},
        {"replaced with --update", {"--update"}, {"NEW1"}, {"NEW3"}},
        {"replaced only where the range stamps", {"--update", "--from", "2"}, {"OLD1"}, {"NEW2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case writes to this same path but reads once.pdf, so no case sees another's
        // result.
        const std::string twice = dir_.file("twice.pdf");
        stamp(once, twice, "NEW%page%", c.options);
        EXPECT_EQ(qpdfCheck(twice).exitCode, 0);
        const std::string first = pageText(twice, 1);
        const std::string third = pageText(twice, 3);
        // The total catches a stamp that is there twice, which HasSubstr alone would pass: the
        // first case expects 2 on page 1 (OLD1 and NEW1), the others 1.
        EXPECT_EQ(occurrences(first, "OLD") + occurrences(first, "NEW"), static_cast<int>(c.pageOne.size())) << first;
        EXPECT_EQ(occurrences(third, "OLD") + occurrences(third, "NEW"), static_cast<int>(c.pageThree.size())) << third;
        for (const std::string& word : c.pageOne) EXPECT_THAT(first, HasSubstr(word));
        for (const std::string& word : c.pageThree) EXPECT_THAT(third, HasSubstr(word));
        EXPECT_THAT(first, HasSubstr("Page 1")) << "the page's own text stays";
    }

    // Run again and again: one set of numbers, and the page's content is its own plus one stamp.
    const std::string again = dir_.file("again.pdf");
    stamp(once, again, "NEW%page%", {"--update"});
    // Input and output are the same path, so this update rewrites the file in place over its own
    // earlier stamp.
    stamp(again, again, "NEW%page%", {"--update"});
    for (int page = 1; page <= 3; ++page) {
        EXPECT_EQ(occurrences(pageText(again, page), "NEW" + std::to_string(page)), 1);
        EXPECT_EQ(contentStreams(again, page - 1).size(), 3u) << "a saving stream, the page's own, the stamp";
        // The page's own stream, second of three, must match the original's only stream byte for
        // byte after both updates.
        EXPECT_EQ(contentStreams(again, page - 1)[1], contentStreams(original, page - 1)[0]);
    }
}

TEST_F(StampsFoundAgain, RemoveLeavesEveryPagesOwnContentAndResourcesAsTheyWere) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> write;
        int pages;
    };
    const std::vector<Case> cases = {
        {"resources on each page", [](const std::string& path) { writePdf(path, 3); }, 3},
        {"resources inherited from the page tree", writeInheritedResourcesPdf, 2},
        {"content ending inside a string",
         [](const std::string& path) { writeFileBytes(path, testsupport::rawOnePagePdf(kShowHello + "(open")); }, 1},
        {"marked content left open",
         [](const std::string& path) { writeFileBytes(path, testsupport::rawOnePagePdf("/P <</MCID 0>> BDC " + kShowHello)); },
         1},
        {"content ending inside inline image data",
         [](const std::string& path) {
             // A 4 by 4 image of 8 bits in one gray channel needs 16 data bytes; only 3 follow ID
             // and no EI comes, so the page's content ends inside the image data.
             writeFileBytes(path, testsupport::rawOnePagePdf(kShowHello + "q 100 0 0 100 72 500 cm BI /W 4 /H 4 /BPC 8 "
                                                                          "/CS /G ID " + std::string(3, '\x10')));
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string original = dir_.file("original.pdf");
        const std::string stamped = dir_.file("stamped.pdf");
        const std::string removed = dir_.file("removed.pdf");
        c.write(original);
        // Two stamps on each page: the second closes and restores around the first.
        stamp(original, stamped, "STAMP%page%");
        // Stamps the stamped file in place, at the top this time and without --update, so both
        // stamps stay on each page.
        stamp(stamped, stamped, "LATE%page%", {"--header"});
        ASSERT_THAT(pageText(stamped, 1), HasSubstr("LATE1"));

        const CliRun run = quillmark({"remove", stamped, "-o", removed});
        ASSERT_EQ(run.exitCode, 0) << run.all();
        // Two stamps per page: three pages give "removed 6 stamps from 3 pages", one page gives
        // "removed 2 stamps from 1 page".
        EXPECT_THAT(run.err, HasSubstr("removed " + std::to_string(2 * c.pages) + " stamps from " +
                                       std::to_string(c.pages) + (c.pages == 1 ? " page" : " pages")));
        EXPECT_THAT(run.err, HasSubstr("saved " + removed));
        // Compared with the original's result rather than 0: the fixtures with broken content may
        // already fail qpdf's check, and removal must not change that either way.
        EXPECT_EQ(qpdfCheck(removed).exitCode, qpdfCheck(original).exitCode);
        for (int page = 0; page < c.pages; ++page) {
            SCOPED_TRACE(page + 1);
            EXPECT_EQ(contentStreams(removed, page), contentStreams(original, page));
            // Also checks whether the resources stand on the page or in the tree, so moving
            // inherited resources onto the page fails here.
            EXPECT_EQ(resourcesSeen(removed, page), resourcesSeen(original, page));
            EXPECT_THAT(pageText(removed, page + 1), Not(HasSubstr("STAMP")));
            EXPECT_THAT(pageText(removed, page + 1), Not(HasSubstr("LATE")));
        }
        // Searching the whole file's bytes also catches font objects left in the file after no
        // page refers to them.
        EXPECT_THAT(readFileBytes(removed), Not(HasSubstr("IPAexGothic"))) << "the stamps' fonts went with them";
    }
}

TEST_F(StampsFoundAgain, RemoveInPlaceSavesThroughTheCheckedPathAndSaysWhenThereIsNothing) {
    const std::string path = dir_.file("doc.pdf");
    writePdf(path, 2);
    const std::string before = readFileBytes(path);

    CliRun run = quillmark({"remove", path});
    EXPECT_EQ(run.exitCode, 0) << run.all();
    EXPECT_THAT(run.err, HasSubstr("no stamps of quillmark found"));
    EXPECT_THAT(run.err, HasSubstr("unchanged " + path));
    EXPECT_EQ(readFileBytes(path), before) << "nothing to take out: the file is not written";

    stamp(path, path, "STAMP%page%");
    run = quillmark({"remove", path});
    EXPECT_EQ(run.exitCode, 0) << run.all();
    EXPECT_THAT(run.err, HasSubstr("saved " + path));
    EXPECT_THAT(pageText(path, 2), Not(HasSubstr("STAMP")));

    // Leaves the owner only read permission, so saving in place fails and remove exits with 1.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    run = quillmark({"remove", path});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("not saved " + path + ": ファイルが読み取り専用です"));
}

TEST_F(StampsFoundAgain, OptionsApplyOnlyWhereTheyMeanSomething) {
    const std::string path = dir_.file("doc.pdf");
    writePdf(path, 1);
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"preview", path, "--update"}, "--update and --page-labels apply to the number command only"},
        {{"preview", path, "--page-labels"}, "--update and --page-labels apply to the number command only"},
        {{"remove", path, "--footer"}, "--footer does not apply to this command"},
        {{"remove", path, "--update"}, "--update does not apply to this command"},
        {{"remove"}, "give exactly one FILE"},
    };
    for (const auto& [arguments, message] : cases) {
        const CliRun run = quillmark(arguments);
        // Misuse of options or arguments exits with 2, set apart from the failed save in the
        // previous test, which exits with 1.
        EXPECT_EQ(run.exitCode, 2) << message;
        EXPECT_THAT(run.err, HasSubstr(message));
    }
}

TEST_F(StampsFoundAgain, OtherProgramsPaginationArtifactsAreNeverTouched) {
    const std::string original = dir_.file("other.pdf");
    const std::string stamped = dir_.file("stamped.pdf");
    const std::string removed = dir_.file("removed.pdf");
    writeFileBytes(original, pdfWithOtherProgramsArtifacts());
    stamp(original, stamped, "STAMP%page%");
    // The update replaces STAMP with NEW; OTHER and KEYED must survive it, so neither the
    // pagination artifact nor the stream holding the key is taken for a stamp.
    stamp(stamped, stamped, "NEW%page%", {"--update"});
    EXPECT_THAT(pageText(stamped, 1), HasSubstr("OTHER"));
    EXPECT_THAT(pageText(stamped, 1), HasSubstr("KEYED"));
    EXPECT_THAT(pageText(stamped, 1), Not(HasSubstr("STAMP")));

    const CliRun run = quillmark({"remove", stamped, "-o", removed});
    ASSERT_EQ(run.exitCode, 0) << run.all();
    // Only the NEW stamp is left to take out, since the update already replaced STAMP: one stamp
    // on the one page.
    EXPECT_THAT(run.err, HasSubstr("removed 1 stamp from 1 page"));
    EXPECT_EQ(contentStreams(removed, 0), contentStreams(original, 0));
    EXPECT_EQ(pageText(removed, 1), pageText(original, 1));
}

}  // namespace
}  // namespace quillmark::clitest
