/*
 * Tests the drawing helpers that PageContent relies on: measureContentDepth counts q and Q
 * operators across a page's streams, closingOfContent yields the text that closes whatever the
 * content leaves open, drawAboveContent appends a new drawing that starts from the default
 * graphics state, and addFontResource gives a font a name in one page's resources. The closing
 * text must start the new stream so the drawing is read as operators rather than inside an open
 * string, array, dictionary, text object, inline image or marked content. Stamping results are
 * checked on the saved file by text extraction, rendering, qpdf and a depth count.
 */
#include "engine/page_drawing.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/content_closure.h"
#include "engine/content_depth.h"
#include "engine/document.h"
#include "engine/page.h"
#include "hostapp/engine/support/page_with_streams.h"
#include "hostapp/engine/support/pdf_fixtures.h"

namespace hostapp::engine {
namespace {

using testing::pageWithStreams;
using testing::TempDir;

TEST(ContentDepth, CountsSavesAndRestoresAsOperatorsOnly) {
    struct Case {
        std::vector<std::string> streams;
        int lowest;
        int final;
    };
    // Operators inside strings, names such as /Q, comments and inline image data are not counted;
    // in the inline image case only the Q after EI counts, giving -1.
    std::vector<Case> cases = {
        {{""}, 0, 0},
        {{"q 1 0 0 1 5 5 cm Q"}, 0, 0},
        {{"q q 2 0 0 2 0 0 cm"}, 0, 2},
        {{"Q Q 0 0 m 5 5 l S q"}, -2, -1},
        {{"q Q Q q"}, -1, 0},
        {{"q", "Q Q"}, -1, -1},
        {{"BT (q Q Q) Tj ET /Q gs % Q Q\n"}, 0, 0},
        {{"BI /W 2 /H 1 /BPC 8 /CS /G ID QQ\nEI Q"}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.streams.front());
        QPDF pdf;
        ContentDepth depth = measureContentDepth(pageWithStreams(pdf, c.streams));
        EXPECT_EQ(c.lowest, depth.lowest);
        EXPECT_EQ(c.final, depth.final);
        // saves is one more than the deepest drop below zero and restores closes every level still
        // open; traced for "Q Q 0 0 m 5 5 l S q": depth goes -1, -2, -1, so saves is 1 + 2 = 3 and
        // restores is 3 + (-1) = 2, and three q before the content keep it at or above one level.
        EXPECT_EQ(1 + std::max(0, -c.lowest), depth.saves());
        EXPECT_EQ(depth.saves() + c.final, depth.restores());
    }
}

// Contents that end inside a token or an object, as producers write them and viewers accept them.
struct OpenEnd {
    const char* name;
    std::string content;  // after a line that shows "original"
    std::string closing;  // what the new drawing's stream starts with
};

// Each closing starts with a line end, so a comment or token left unfinished ends before it, then
// closes the open parts innermost first, one per line: "(a (b) (c (d" leaves three strings open,
// hence ")))", and a dictionary key with no value gets null before >>.
std::vector<OpenEnd> openEnds() {
    // The image is 4 by 4 at 8 bits in one gray channel, so its data is 16 bytes; with 3 bytes
    // given, the closing's line end is the fourth and 16 - 4 bytes of 0xFF complete the data
    // before EI.
    const std::string image = "q 100 0 0 100 72 500 cm BI /W 4 /H 4 /BPC 8 /CS /G ID ";
    return {
        {"nothing open", "0 0 m", "\n"},
        {"comment without a line end", "% a comment", "\n"},
        {"string", "(unterminated", "\n)\n"},
        {"nested parentheses", "(a (b) (c (d", "\n)))\n"},
        {"string ending in a backslash", "(ends with \\", "\n)\n"},
        {"hexadecimal string", "<4142", "\n>\n"},
        {"lone less-than sign", "<", "\n>\n"},
        {"array", "[1 2 (x) ", "\n]\n"},
        {"dictionary waiting for a value", "<< /A 1 /B", "\nnull >>\n"},
        {"string in a dictionary in an array in a dictionary", "<< /A [1 << /B (x", "\n)\n>>\n]\n>>\n"},
        {"text object", "BT /F1 12 Tf 72 600 Td (more) Tj", "\nET\n"},
        {"string in an array in a text object", "BT /F1 12 Tf 72 600 Td [(a) -100 (b", "\n)\n]\nET\n"},
        {"inline image data cut short", image + std::string("\x00\x10\x20", 3), "\n" + std::string(16 - 4, '\xFF') + "\nEI\n"},
        {"inline image data without EI", image + std::string(16, '\x40'), "\n\nEI\n"},
        {"hexadecimal inline image data", "q 100 0 0 100 72 500 cm BI /W 4 /H 4 /BPC 8 /CS /G /F /AHx ID 00102030",
         "\n>\nEI\n"},
        {"inline image dictionary", "q 100 0 0 100 72 500 cm BI /W 4 /H", "\nnull /Width 0 /Height 0 ID \nEI\n"},
        {"inline image in an open text object", "BT BI /W 1 /H 1 /BPC 8 /CS /G ID ", "\n\nEI\nET\n"},
        {"marked content", "/P <</MCID 0>> BDC /Span BMC BT (x) Tj ET EMC /Span BMC", "\nEMC\nEMC\n"},
        {"text in marked content", "/P <</MCID 0>> BDC BT (x) Tj", "\nET\nEMC\n"},
        {"more ends than begins", "EMC EMC /Span BMC", "\nEMC\n"},
        {"marked content in an open text object", "/Art BMC BT /Span BMC (x) Tj", "\nEMC\nET\nEMC\n"},
    };
}

// Builds an in-memory page from the streams and returns its closing text.
std::string closingOf(const std::vector<std::string>& streams) {
    QPDF pdf;
    return closingOfContent(pageWithStreams(pdf, streams));
}

TEST(ContentClosure, ClosesWhatTheContentLeavesOpenInnermostFirst) {
    for (const OpenEnd& c : openEnds()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.closing, closingOf({testing::showTextContent("original"), c.content}));
    }
    // The streams are read as one: the first opens an array and a string, and the second continues
    // the string, so both are closed.
    EXPECT_EQ("\n)\n]\n", closingOf({"[ (one stream", " and the next"})) << "the streams are read as one";
    // Closed constructs and stray ) and > leave nothing open, so only the leading line end
    // remains.
    EXPECT_EQ("\n", closingOf({"[1] << /A (x) >> BI /W 1 /H 1 ID x EI BT ET ) >"}))
        << "closed parts and stray closing tokens leave nothing open";
    std::string deepClosing = "\n";
    // A hundred thousand open arrays need as many closing brackets, one per line.
    for (int i = 0; i < 100000; ++i) deepClosing += "]\n";
    EXPECT_TRUE(deepClosing == closingOf({std::string(100000, '[')})) << "no recursion, however deep";
}

// The depth of the saved page's whole content, read back from the file.
ContentDepth savedDepth(const std::string& path) {
    // Reopens the saved file so the depth reflects what was written, not the in-memory state.
    auto document = Document::open(path);
    return measureContentDepth(document->page(0).object());
}

struct Stamped {
    std::string path;
    std::vector<testing::PdfWord> words;
};

// Stamps "STAMP" at 72, 72 in Helvetica onto a one-page document whose content is `content`.
Stamped stampOnto(const TempDir& dir, const std::string& name, const std::string& content, int times = 1) {
    std::string path = dir.file(name);
    testing::FixtureDocument layout;
    layout.pages = {{content, Rect{0, 0, 595, 842}, {}}};
    testing::writeFixture(path, layout);
    auto document = Document::open(path);
    for (int i = 0; i < times; ++i) {
        std::string y = std::to_string(72 + 100 * i);
        drawAboveContent(document->pdf(), document->page(0).object(),
                         "BT /F1 12 Tf 1 0 0 1 72 " + y + " Tm (STAMP" + std::to_string(i) + ") Tj ET\n");
    }
    document->saveInPlace();
    return {path, testing::pdfWords(path, 1)};
}

TEST(PageDrawing, NewDrawingIgnoresWhateverStateTheExistingContentLeaves) {
    struct Case {
        const char* name;
        std::string content;
    };
    // Each case leaves a different state behind: balanced, a transform without q, q left open,
    // stray Q before any q, and stray Q after a transform.
    std::vector<Case> cases = {
        {"balanced", testing::showTextContent("original") + "q 0 1 0 rg Q"},
        {"transform without q", testing::showTextContent("original") + "3 0 0 3 0 0 cm 1 0 0 rg"},
        {"unclosed q", testing::showTextContent("original") + "q q 3 0 0 3 0 0 cm"},
        {"stray Q first", "Q Q " + testing::showTextContent("original") + "3 0 0 3 0 0 cm"},
        {"stray Q after a transform", "3 0 0 3 0 0 cm Q " + testing::showTextContent("original")},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stamped stamped = stampOnto(dir, "page.pdf", c.content);
        testing::ToolResult check = testing::qpdfCheck(stamped.path);
        EXPECT_EQ(0, check.exitCode) << check.output;

        const testing::PdfWord* stamp = testing::findWord(stamped.words, "STAMP0");
        ASSERT_NE(nullptr, stamp) << "the stamp must be drawn";
        // A 3x transform reaching the stamp would move it far from x 72.
        EXPECT_NEAR(72.0, stamp->xMin, 0.5) << "no transformation of the page reaches the stamp";
        EXPECT_NEAR(842.0 - 72.0, stamp->yMax, 4.0);
        EXPECT_NE(nullptr, testing::findWord(stamped.words, "original"));

        ContentDepth depth = savedDepth(stamped.path);
        EXPECT_EQ(0, depth.lowest);
        EXPECT_EQ(0, depth.final);
        std::vector<std::string> streams = testing::contentStreams(stamped.path, 0);
        // The saved page has the stream opened before the old content, the old content itself, and
        // the stream with the new drawing.
        ASSERT_EQ(3u, streams.size());
        EXPECT_EQ(c.content, streams[1]) << "the existing content stays byte for byte";
        // The new drawing is marked as an artifact and starts with its own q.
        EXPECT_NE(std::string::npos, streams[2].find("/Artifact <</Type /Pagination /QMStamp 1>> BDC\nq\n"));
    }
}

// The page as poppler draws it above the stamps.
std::string pageAboveStamps(const std::string& path) {
    return testing::renderedArea(path, 1, {0, 0, 595, 700});
}

// Skips the three header lines of a binary PGM, magic, size and maximum, then reports whether any
// byte below 128, a dark pixel, follows.
bool hasInk(const std::string& pgm) {
    // Under four bytes, or if a header line end is missing, find returns npos and npos + 1 wraps
    // to zero, so the loop below does not run and the result is false.
    const std::size_t pixels = pgm.size() >= 4 ? pgm.find('\n', pgm.find('\n', pgm.find('\n') + 1) + 1) + 1 : 0;
    for (std::size_t i = pixels; i > 0 && i < pgm.size(); ++i) {
        if (static_cast<unsigned char>(pgm[i]) < 128) return true;
    }
    return false;
}

TEST(PageDrawing, NewDrawingFollowsContentThatEndsInsideATokenOrObject) {
    TempDir dir;
    for (const OpenEnd& c : openEnds()) {
        SCOPED_TRACE(c.name);
        const std::string content = testing::showTextContent("original") + c.content;
        testing::FixtureDocument layout;
        layout.pages = {{content, Rect{0, 0, 595, 842}, {}}};
        // An unstamped copy of the same content, rendered for comparison with the stamped one.
        testing::writeFixture(dir.file("before.pdf"), layout);
        Stamped stamped = stampOnto(dir, "after.pdf", content);

        const testing::PdfWord* stamp = testing::findWord(stamped.words, "STAMP0");
        EXPECT_TRUE(stamp != nullptr && std::abs(stamp->xMin - 72.0) < 0.5) << "the stamp is extracted in its place";
        EXPECT_TRUE(hasInk(testing::renderedArea(stamped.path, 1, {60, 842 - 90, 100, 30}))) << "and drawn";
        EXPECT_NE(nullptr, testing::findWord(stamped.words, "original"));
        EXPECT_EQ(pageAboveStamps(dir.file("before.pdf")), pageAboveStamps(stamped.path))
            << "the page's own drawing is unchanged";
        const testing::ToolResult check = testing::qpdfCheck(stamped.path);
        EXPECT_EQ(0, check.exitCode) << check.output;
        std::vector<std::string> streams = testing::contentStreams(stamped.path, 0);
        // Padding to three empty strings lets the checks below fail instead of indexing past the
        // end when streams are missing.
        streams.resize(3);
        EXPECT_EQ(content, streams[1]) << "the existing content stays byte for byte";
        // The new stream must begin with exactly the expected closing text.
        EXPECT_EQ(0u, streams[2].find(c.closing));
    }
}

TEST(PageDrawing, DrawingTwiceOnTheSamePageKeepsBothAndStaysBalanced) {
    TempDir dir;
    // Stray Q, then q and a transform left open, drawn on twice: each drawing must undo the state
    // on its own.
    Stamped stamped = stampOnto(dir, "twice.pdf", "Q " + testing::showTextContent("original") + "q 2 0 0 2 0 0 cm", 2);
    EXPECT_EQ(0, testing::qpdfCheck(stamped.path).exitCode);
    ASSERT_NE(nullptr, testing::findWord(stamped.words, "STAMP0"));
    ASSERT_NE(nullptr, testing::findWord(stamped.words, "STAMP1"));
    EXPECT_NEAR(72.0, testing::findWord(stamped.words, "STAMP1")->xMin, 0.5);
    ContentDepth depth = savedDepth(stamped.path);
    EXPECT_EQ(0, depth.lowest);
    EXPECT_EQ(0, depth.final);
}

TEST(PageDrawing, FontResourceGoesOnThePageAloneAndKeepsInheritedFonts) {
    TempDir dir;
    std::string path = dir.file("shared.pdf");
    testing::FixtureDocument layout;
    layout.inheritedMediaBox = Rect{0, 0, 595, 842};
    layout.nestedTree = true;
    layout.pages = {{testing::showTextContent("first"), {}, {}}, {testing::showTextContent("second"), {}, {}}};
    testing::writeFixture(path, layout);

    auto document = Document::open(path);
    QPDF& pdf = document->pdf();
    QPDFObjectHandle courier = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>"));
    QPDFPageObjectHelper first = document->page(0).object();
    // The page already finds /F1 in its inherited fonts, so the new font must take a different
    // name.
    std::string name = addFontResource(first, courier);
    EXPECT_NE("/F1", name);
    EXPECT_EQ(name, addFontResource(first, courier)) << "a font already listed keeps its name";
    drawAboveContent(pdf, first, "BT " + name + " 12 Tf 72 72 Td (courier) Tj ET\n");
    document->saveInPlace();

    EXPECT_EQ(0, testing::qpdfCheck(path).exitCode) << testing::qpdfCheck(path).output;
    std::string text = testing::pdfText(path);
    EXPECT_NE(std::string::npos, text.find("first")) << "the page still finds its inherited font";
    EXPECT_NE(std::string::npos, text.find("second"));
    EXPECT_NE(std::string::npos, text.find("courier"));

    // getAttribute with false reads the second page's resources, inherited or not, without copying
    // shared ones onto it.
    QPDFObjectHandle secondFonts =
        document->page(1).object().getAttribute("/Resources", false).getKey("/Font");
    EXPECT_TRUE(secondFonts.hasKey("/F1"));
    EXPECT_FALSE(secondFonts.hasKey(name)) << "the other page's resources are not touched";
}

TEST(PageDrawing, FontResourceOnAPageWithoutResources) {
    QPDF pdf;
    QPDFPageObjectHelper page = pageWithStreams(pdf, {"0 0 m 5 5 l S"});
    QPDFObjectHandle font = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Font >>"));
    // The page has no /Resources, so adding the font creates both /Resources and /Font.
    std::string name = addFontResource(page, font);
    // Comparing object and generation numbers shows the entry refers to the same indirect font
    // object.
    EXPECT_EQ(font.getObjGen(),
              page.getObjectHandle().getKey("/Resources").getKey("/Font").getKey(name).getObjGen());
}

}  // namespace
}  // namespace hostapp::engine
