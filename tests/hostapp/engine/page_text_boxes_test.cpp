/*
 * Checks that PageTextBoxes, read by poppler from a saved file, gives word boxes in the page's own
 * user space for each /Rotate value, with and without a /CropBox, and that coversText is true only
 * for areas that touch such a box. Boxes are always asked for with visibleBox(page) and
 * page.rotation(), the way the stamp checks ask for them. A second test checks that
 * userToDisplayedSpace and displayedToUserSpace undo each other for every turn. A third covers a
 * page without text, a page index that does not exist, bytes that are not a PDF and a missing
 * file.
 */
#include "engine/page_text_boxes.h"

#include <gtest/gtest.h>

#include "engine/document.h"
#include "engine/page.h"
#include "engine/visible_box.h"
#include "hostapp/engine/support/pdf_fixtures.h"

namespace hostapp::engine {
namespace {

using testing::TempDir;

// Text shown at a known place on pages turned and cropped every way is found there, in the
// page's own space, whatever poppler measures from.
TEST(PageTextBoxes, TextIsFoundWhereThePageDrawsItOnTurnedAndCroppedPages) {
    struct Case {
        long long rotate;
        const char* cropBox;
    };
    // The 180 turn is tried only uncropped, and an empty cropBox string leaves the page with its
    // media box alone.
    const Case cases[] = {{0, ""}, {90, ""}, {180, ""}, {270, ""}, {0, "[40 30 500 800]"},
                          {90, "[40 30 500 800]"}, {270, "[40 30 500 800]"}};
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rotate) + " " + c.cropBox);
        // Each case rewrites the same file, so poppler reads only that case's layout.
        const std::string path = dir.file("turned.pdf");
        testing::FixtureDocument layout;
        layout.pages = {{testing::showTextContent("HERE", 100, 200), Rect{0, 0, 595, 842}, c.rotate}};
        testing::writeFixture(path, layout);
        auto document = Document::open(path);
        // The crop box is set through the engine and saved in place before poppler opens the path,
        // so the file it reads holds the crop.
        if (*c.cropBox != '\0') {
            document->page(0).object().getObjectHandle().replaceKey("/CropBox", QPDFObjectHandle::parse(c.cropBox));
            document->markModified();
            document->saveInPlace();
        }
        const Page page = document->page(0);
        const PageTextBoxes text = PageTextBoxes::fromFile(path);
        const std::vector<Rect> boxes = text.boxesOf(0, visibleBox(page), page.rotation());
        // ASSERT stops this case here if poppler finds no word or several, because the checks
        // below read boxes[0].
        ASSERT_EQ(boxes.size(), 1u);
        // Helvetica 12 at (100, 200): the word starts there and is about 34 points wide.
        EXPECT_NEAR(boxes[0].left, 100, 1.5);
        EXPECT_NEAR(boxes[0].right, 134, 4);
        // The word sits on the baseline at y 200, so its box dips slightly below; at 12 points its
        // top lies above 206.
        EXPECT_LT(boxes[0].bottom, 201);
        EXPECT_GT(boxes[0].top, 206);

        // Areas on the word's top edge, its end, and just beside it on each side.
        EXPECT_TRUE(text.coversText(0, Rect{60, 206, 200, 230}, visibleBox(page), page.rotation()));
        EXPECT_TRUE(text.coversText(0, Rect{130, 190, 140, 210}, visibleBox(page), page.rotation()));
        // A strip starting at 212 must lie above the box's top, and one ending at 196 must lie
        // below its bottom, so both miss.
        EXPECT_FALSE(text.coversText(0, Rect{60, 212, 200, 230}, visibleBox(page), page.rotation()));
        EXPECT_FALSE(text.coversText(0, Rect{60, 180, 200, 196}, visibleBox(page), page.rotation()));
        EXPECT_FALSE(text.coversText(0, Rect{140, 190, 180, 210}, visibleBox(page), page.rotation()));
        // This area ends at 98, just left of where the word starts near 100.
        EXPECT_FALSE(text.coversText(0, Rect{70, 190, 98, 210}, visibleBox(page), page.rotation()));
    }
}

TEST(PageTextBoxes, DisplayedAndUserSpaceAreInversesForEveryTurn) {
    const Rect visible{40, 30, 500, 800};
    const Rect box{100, 200, 134, 212};
    for (int rotation : {0, 90, 180, 270}) {
        SCOPED_TRACE(rotation);
        // The box is the word's box from the first test, sent to displayed space and back through
        // one visible box with a nonzero origin.
        const Rect back = displayedToUserSpace(userToDisplayedSpace(box, visible, rotation), visible, rotation);
        EXPECT_NEAR(back.left, box.left, 1e-9);
        EXPECT_NEAR(back.bottom, box.bottom, 1e-9);
        EXPECT_NEAR(back.right, box.right, 1e-9);
        EXPECT_NEAR(back.top, box.top, 1e-9);
    }
}

TEST(PageTextBoxes, APageWithoutTextOrAFileThatIsNoPdfHasNoBoxes) {
    TempDir dir;
    const std::string path = dir.file("drawing.pdf");
    testing::FixtureDocument layout;
    layout.pages = {{"0 0 1 rg 100 100 300 300 re f", Rect{0, 0, 595, 842}, {}}};
    testing::writeFixture(path, layout);
    EXPECT_TRUE(PageTextBoxes::fromFile(path).boxesOf(0, Rect{0, 0, 595, 842}, 0).empty());
    EXPECT_FALSE(PageTextBoxes::fromFile(path).coversText(0, Rect{0, 0, 595, 842}, Rect{0, 0, 595, 842}, 0));
    // Page 7 does not exist in the one-page file; like the bytes that are no PDF and the missing
    // path, it must give no boxes and the call must return normally.
    EXPECT_TRUE(PageTextBoxes::fromFile(path).boxesOf(7, Rect{0, 0, 595, 842}, 0).empty());
    EXPECT_TRUE(PageTextBoxes::fromBytes("not a pdf").boxesOf(0, Rect{0, 0, 595, 842}, 0).empty());
    EXPECT_TRUE(PageTextBoxes::fromFile(dir.file("missing.pdf")).boxesOf(0, Rect{0, 0, 595, 842}, 0).empty());
}

}  // namespace
}  // namespace hostapp::engine
