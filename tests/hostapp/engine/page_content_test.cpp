/*
 * Tests PageContent, which collects text elements for one page in drawing order and, on writeBack,
 * adds them to the page's content so they draw above what is already there. The fixture gives
 * three pages that inherit their media box; the second page leaves a q and a transform open and
 * the third starts with an unmatched Q, so each stamp must land where its bounding box says
 * anyway. The tests embed the font subset into the document before each save and check the saved
 * file with qpdf and text extraction. They also check that an empty write-back leaves the document
 * unmodified and that a content made before a save in place is refused afterwards.
 */
#include "engine/page_content.h"

#include <gtest/gtest.h>

#include "engine/content_depth.h"
#include "engine/document.h"
#include "engine/engine_error.h"
#include "hostapp/engine/support/pdf_fixtures.h"
#include "hostapp/engine/support/test_font.h"

namespace hostapp::engine {
namespace {

using testing::TempDir;

// Page height in points, used for the fixture's media box and to turn a bounding box's PDF y into
// the top-down y that word extraction reports, as in kPageHeight - boxes[i].top.
constexpr double kPageHeight = 842;

// The matrix scales by size and moves to x, y; with the default size 12 it is {12, 0, 0, 12, x,
// y}, so the text is 12 points high at that point.
std::shared_ptr<TextElement> textAt(const std::shared_ptr<Font>& font, const std::string& bytes, double x, double y,
                                    double size = 12) {
    GraphicState state;
    state.fill = {1.0, 0.0, 0.0};
    return std::make_shared<TextElement>(bytes, font, state, Matrix{size, 0, 0, size, x, y});
}

// Three pages sharing inherited resources; the second has content that leaves a q open and the
// third starts with a stray Q.
std::string threePages(const TempDir& dir) {
    std::string path = dir.file("three.pdf");
    testing::FixtureDocument layout;
    layout.inheritedMediaBox = Rect{0, 0, 595, kPageHeight};
    // The empty second field of each page leaves its box to the inherited media box.
    layout.pages = {{testing::showTextContent("alpha"), {}, {}},
                  {testing::showTextContent("beta") + "q 2 0 0 2 0 0 cm", {}, {}},
                  {"Q " + testing::showTextContent("gamma") + "3 0 0 3 0 0 cm", {}, {}}};
    testing::writeFixture(path, layout);
    return path;
}

TEST(PageContent, InsertPutsElementsInDrawingOrder) {
    TempDir dir;
    auto document = Document::open(threePages(dir));
    auto font = testing::japaneseFont();
    PageContent content(document->page(0));
    auto a = textAt(font, "a", 0, 0);
    auto b = textAt(font, "b", 0, 0);
    auto c = textAt(font, "c", 0, 0);
    auto d = textAt(font, "d", 0, 0);
    // Traced: a after the last gives [a]; b at 0 gives [b, a]; c at 1 gives [b, c, a]; d at 99,
    // past the end, is appended, giving [b, c, a, d].
    content.insert(a, PageContent::kAfterLast);
    content.insert(b, 0);
    content.insert(c, 1);
    content.insert(d, 99);
    ASSERT_EQ(4u, content.elementCount());
    EXPECT_EQ(b, content.element(0));
    EXPECT_EQ(c, content.element(1));
    EXPECT_EQ(a, content.element(2));
    EXPECT_EQ(d, content.element(3));
    // A negative position, a null element and an index at or past elementCount each raise
    // EngineError, while a position past the end does not.
    EXPECT_THROW(content.insert(a, -1), EngineError);
    EXPECT_THROW(content.insert(nullptr), EngineError);
    EXPECT_THROW(content.element(4), EngineError);
}

TEST(PageContent, WriteBackDrawsTextAboveEveryPageAndKeepsTheOldContent) {
    TempDir dir;
    std::string path = threePages(dir);
    std::vector<std::vector<std::string>> before;
    // Each page's streams are read from the file before stamping so the old content can be
    // compared byte for byte afterwards.
    for (int i = 0; i < 3; ++i) {
        before.push_back(testing::contentStreams(path, i));
    }
    auto document = Document::open(path);
    auto font = testing::japaneseFont();
    std::vector<Rect> boxes;
    for (int i = 0; i < 3; ++i) {
        PageContent content(document->page(i));
        // "表紙 n" in code page 932: a Japanese word whose second byte is 0x5C.
        auto element = textAt(font, "\x95\x5C\x8E\x86 " + std::to_string(i + 1), 100, 60);
        boxes.push_back(element->boundingBox());
        content.insert(element);
        // writeBack empties the content, so its element count is zero and a second writeBack would
        // add nothing.
        content.writeBack();
        EXPECT_EQ(0u, content.elementCount());
    }
    EXPECT_TRUE(document->modified());
    // The subset is embedded once, after all three pages are written, so it covers the glyphs of
    // every stamp.
    font->embedSubset(document->pdf());
    document->saveInPlace();

    testing::ToolResult check = testing::qpdfCheck(path);
    EXPECT_EQ(0, check.exitCode) << check.output;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        std::vector<testing::PdfWord> words = testing::pdfWords(path, i + 1);
        // The stamp reads as one run of text, its space included.
        const testing::PdfWord* label = testing::findWord(words, "表紙 " + std::to_string(i + 1));
        ASSERT_NE(nullptr, label) << testing::pdfText(path, i + 1);
        // The second page's doubled scale and the third page's stray Q must not move the stamp
        // from its box.
        EXPECT_NEAR(boxes[i].left, label->xMin, 1.0) << "drawn where its box says, whatever the page did before";
        EXPECT_NEAR(kPageHeight - boxes[i].top, label->yMin, 3.0);
        EXPECT_NE(nullptr, testing::findWord(words, std::vector<std::string>{"alpha", "beta", "gamma"}[i]));

        std::vector<std::string> after = testing::contentStreams(path, i);
        // Exactly two streams are added per page, one on each side of the old content, which
        // therefore moves from index 0 to index 1.
        ASSERT_EQ(before[i].size() + 2, after.size());
        EXPECT_EQ(before[i][0], after[1]) << "the existing content stays byte for byte";
        // Across all the page's streams the depth never drops below zero and ends at zero, so the
        // added streams make up for the q left open and the stray Q.
        ContentDepth depth = measureContentDepth(document->page(i).object());
        EXPECT_EQ(0, depth.lowest);
        EXPECT_EQ(0, depth.final);
    }
    std::string fonts = testing::runTool("pdffonts " + testing::shellQuote(path)).output;
    // Identity-H in the pdffonts listing shows the font was embedded with two-byte codes.
    EXPECT_NE(std::string::npos, fonts.find("Identity-H")) << fonts;
}

TEST(PageContent, StampingAgainAfterASaveInPlaceAddsToTheSavedPage) {
    TempDir dir;
    std::string path = threePages(dir);
    auto document = Document::open(path);
    auto font = testing::japaneseFont();
    for (const char* word : {"first", "second"}) {
        PageContent content(document->page(1));
        content.insert(textAt(font, word, 100, word[0] == 'f' ? 60 : 120));
        content.writeBack();
        font->embedSubset(document->pdf());
        document->saveInPlace();
    }
    // Two stamps in one reading state, on one page, through two contents.
    for (const char* word : {"third", "fourth"}) {
        PageContent content(document->page(1));
        content.insert(textAt(font, word, 300, word[0] == 't' ? 60 : 120));
        content.writeBack();
    }
    font->embedSubset(document->pdf());
    document->saveInPlace();

    EXPECT_EQ(0, testing::qpdfCheck(path).exitCode) << testing::qpdfCheck(path).output;
    std::vector<testing::PdfWord> words = testing::pdfWords(path, 2);
    for (const char* word : {"beta", "first", "second", "third", "fourth"}) {
        EXPECT_NE(nullptr, testing::findWord(words, word)) << word;
    }
}

TEST(PageContent, WriteBackWithoutElementsChangesNothing) {
    TempDir dir;
    std::string path = threePages(dir);
    auto document = Document::open(path);
    PageContent(document->page(0)).writeBack();
    // Nothing was inserted, so the document stays unmodified and the page keeps its single stream.
    EXPECT_FALSE(document->modified());
    EXPECT_EQ(1u, testing::contentStreams(path, 0).size());
}

TEST(PageContent, ContentOfAPageFromBeforeASaveIsRefused) {
    TempDir dir;
    auto document = Document::open(threePages(dir));
    PageContent content(document->page(0));
    content.insert(textAt(testing::japaneseFont(), "late", 10, 10));
    // The save in place makes the page handle held by content stale, so writeBack must raise
    // DocumentClosed rather than write.
    document->saveInPlace();
    try {
        content.writeBack();
        ADD_FAILURE() << "no error raised";
    } catch (const EngineError& error) {
        EXPECT_EQ(EngineErrorCode::DocumentClosed, error.code());
    }
}

}  // namespace
}  // namespace hostapp::engine
