/*
 * Checks ImageCanvas, a pixel buffer with clipped rectangle fills, edges and focus rectangles. It
 * also checks paintOwnerDrawnControl, which paints a dialog's owner-drawn control at its size in
 * pixels and hands the draw state to any handler set with setOwnerDraw. A new canvas is white
 * unless a background colour is given.
 */
#include "win/ui/image_canvas.h"

#include <gtest/gtest.h>

#include "platform/win/ui/support/test_dialog.h"
#include "win/ui/control_painting.h"
#include "win/ui/scripted/scripted_backend.h"

using namespace win::ui;
using namespace testui;

namespace {

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kPale{153, 204, 204};

TEST(ImageCanvas, FillsClipsAndReadsPixels) {
    ImageCanvas canvas(6, 4);
    canvas.fillRect({1, 1, 3, 3}, kRed);
    // Rectangles are left, top, right, bottom; this one runs past three edges, so only columns 4
    // and 5 of rows 0 and 1 change.
    canvas.fillRect({4, -2, 99, 2}, kBlack);  // clipped to the image
    EXPECT_EQ(canvas.pixel(1, 1), kRed);
    EXPECT_EQ(canvas.pixel(2, 2), kRed);
    EXPECT_EQ(canvas.pixel(3, 3), kWhite);  // right and bottom are exclusive
    EXPECT_EQ(canvas.pixel(5, 0), kBlack);
    EXPECT_EQ(canvas.pixel(5, 2), kWhite);
    canvas.setPixel(-1, 0, kRed);  // ignored
    EXPECT_EQ(canvas.pixel(42, 0), kBlack);
}

TEST(ImageCanvas, EdgeGivesTheFarCornersToTheBottomRightColour) {
    ImageCanvas canvas(4, 3);
    canvas.drawEdge(canvas.bounds(), kRed, kBlack);
    // Rows from top to bottom, with '.' and 'w' both white: top and left take the first colour,
    // bottom and right the second. The top-right and bottom-left corners go to the second colour.
    const char* expected[] = {"rrrb", "r.wb", "bbbb"};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            const char c = expected[y][x];
            const Rgb want = c == 'r' ? kRed : c == 'b' ? kBlack : kWhite;
            EXPECT_EQ(canvas.pixel(x, y), want) << x << "," << y;
        }
    }
}

TEST(ImageCanvas, FocusRectangleIsDottedAndUndoneByASecondCall) {
    // The third argument is the background colour.
    ImageCanvas canvas(6, 6, kBlack);
    canvas.drawFocusRect({1, 1, 5, 5});
    EXPECT_EQ(canvas.pixel(1, 1), kWhite);
    EXPECT_EQ(canvas.pixel(2, 1), kBlack);
    EXPECT_EQ(canvas.pixel(3, 1), kWhite);
    EXPECT_EQ(canvas.pixel(4, 2), kWhite);
    EXPECT_EQ(canvas.pixel(2, 2), kBlack);  // inside stays
    EXPECT_EQ(canvas.pixel(0, 0), kBlack);  // outside stays
    canvas.drawFocusRect({1, 1, 5, 5});
    // Inverting the same pixels a second time gives back black everywhere.
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(canvas.pixel(x, y), kBlack) << x << "," << y;
        }
    }
}

// The owner-drawn swatch of the test dialog, painted at its template size, in its three looks.
TEST(OwnerDraw, RequestCarriesStateAndSizeInPixels) {
    ScriptedBackend backend;
    BackendInstallation installed(backend);
    TestDialog dialog;
    dialog.colour = {10, 20, 30};
    backend.script().inspect([](Dialog& d) {
        const ImageCanvas up = paintOwnerDrawnControl(d, kSwatch, false);
        // 25 by 14 dialog units become 38 by 21 pixels, the same as the origin case of the
        // DialogUnits test.
        ASSERT_EQ(up.width(), 38);  // 25 x 14 dialog units
        ASSERT_EQ(up.height(), 21);
        EXPECT_EQ(up.pixel(0, 0), kWhite);
        EXPECT_EQ(up.pixel(1, 1), kWhite);
        // Raised look: white on the top-left two pixels deep, black on the bottom-right two pixels
        // deep.
        EXPECT_EQ(up.pixel(37, 20), kBlack);
        EXPECT_EQ(up.pixel(36, 19), kBlack);
        EXPECT_EQ(up.pixel(4, 4), (Rgb{10, 20, 30}));  // no focus rectangle: the focus is elsewhere

        const ImageCanvas pressed = paintOwnerDrawnControl(d, kSwatch, true);
        // Pressed look: black outside on the top-left, with a pale inner ring.
        EXPECT_EQ(pressed.pixel(0, 0), kBlack);
        EXPECT_EQ(pressed.pixel(1, 1), kPale);
        EXPECT_EQ(pressed.pixel(36, 19), kPale);
        EXPECT_EQ(pressed.pixel(2, 2), (Rgb{10, 20, 30}));

        d.setFocus(kSwatch);
        d.enableItem(kSwatch, false);
        const ImageCanvas focused = paintOwnerDrawnControl(d, kSwatch, false);
        // 245, 235, 225 is 255 minus each of 10, 20, 30, so the focus dots invert the swatch
        // colour; disabling does not hide the swatch.
        EXPECT_EQ(focused.pixel(4, 4), (Rgb{245, 235, 225}));  // the dotted rectangle inverts
        EXPECT_EQ(focused.pixel(5, 4), (Rgb{10, 20, 30}));
        EXPECT_EQ(focused.pixel(3, 3), (Rgb{10, 20, 30}));
    });
    unsigned seenState = 0;
    backend.script().inspect([&seenState](Dialog& d) {
        // Replacing the painter with a handler that only records the request's state flags.
        d.setOwnerDraw(kSwatch, [&seenState](const DrawItemRequest& r) { seenState = r.state; });
        paintOwnerDrawnControl(d, kSwatch, true);
    });
    dialog.doModal();
    // Pressed, focused and disabled are all reported, because the focus and disabled state set in
    // the first inspection lasted through the run.
    EXPECT_EQ(seenState, static_cast<unsigned>(kDrawSelected | kDrawFocus | kDrawDisabled));
    // An unknown control paints an empty canvas.
    EXPECT_EQ(paintOwnerDrawnControl(dialog, 4711, false).width(), 0);
}

}  // namespace
