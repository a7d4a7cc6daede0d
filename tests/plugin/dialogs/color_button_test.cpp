/*
 * Paints the page numbering dialog's owner-drawn colour button into an image and checks its
 * pixels. Up, it shows two raised frames (white top and left, black bottom and right) around a
 * swatch. Pressed, it shows a black outer frame and a pale blue-grey inner one. A dotted focus
 * rectangle appears only while the button has focus, and only the low eight bits of each stored
 * component are drawn. The fixture sets the dialog's colorButton components and focus, then
 * renders through paintOwnerDrawnControl; the last test calls DrawItem directly and expects
 * requests for other controls to leave the canvas alone.
 */
#include "dialogs/color_button.h"

#include <gtest/gtest.h>

#include "dialogs/page_numbering_dialog.h"
#include "resources/resource_ids.h"
#include "win/ui/control_painting.h"
#include "win/ui/image_canvas.h"
#include "support/plugin_layers.h"

namespace quillmark {
namespace {

using win::ui::ImageCanvas;
using win::ui::kBlack;
using win::ui::kWhite;
using win::ui::Rgb;

// Colour of the pressed button's inner frame, compared exactly against painted pixels.
constexpr Rgb kPaleBlueGrey{153, 204, 204};

// Complements each component from 255, so {0, 128, 255} becomes {255, 127, 0}; the focus dots are
// expected to show the swatch inverted like this.
Rgb inverted(Rgb c) {
    return {static_cast<std::uint8_t>(255 - c.red), static_cast<std::uint8_t>(255 - c.green),
            static_cast<std::uint8_t>(255 - c.blue)};
}

class ColorButtonTest : public ::testing::Test {
protected:
    // The dialog is reused across calls in one test, so each call overwrites all three components
    // and the focus. The unfocused case puts focus on kIdcSize so that it rests somewhere other
    // than the button.
    ImageCanvas paint(Rgb color, bool pressed, bool focused) {
        dialog_.colorButton.red = color.red;
        dialog_.colorButton.green = color.green;
        dialog_.colorButton.blue = color.blue;
        dialog_.setFocus(focused ? resources::kIdcColorButton : resources::kIdcSize);
        return win::ui::paintOwnerDrawnControl(dialog_, resources::kIdcColorButton, pressed);
    }
    dialogs::CPageNumberingDialog dialog_{nullptr};
};

// Checks every pixel of the frame `inset` pixels inside the image.
void expectFrame(const ImageCanvas& image, int inset, Rgb topLeft, Rgb bottomRight) {
    // right and bottom are the last pixels of the frame, so inset 1 on a 25-pixel-wide image gives
    // left 1 and right 23.
    const int left = inset, top = inset, right = image.width() - 1 - inset, bottom = image.height() - 1 - inset;
    // Both loops stop one pixel short, so the top-right and bottom-left corners are checked as
    // bottomRight and the bottom-right corner is checked on its own below.
    for (int x = left; x < right; ++x) {
        EXPECT_EQ(image.pixel(x, top), topLeft) << "top " << x;
        EXPECT_EQ(image.pixel(x, bottom), bottomRight) << "bottom " << x;
    }
    for (int y = top; y < bottom; ++y) {
        EXPECT_EQ(image.pixel(left, y), topLeft) << "left " << y;
        EXPECT_EQ(image.pixel(right, y), bottomRight) << "right " << y;
    }
    EXPECT_EQ(image.pixel(right, bottom), bottomRight);
}

TEST_F(ColorButtonTest, UpButtonShowsTheSwatchInsideTwoRaisedFrames) {
    const Rgb color{200, 30, 90};
    const ImageCanvas image = paint(color, false, false);
    // These lower bounds keep the fixed coordinates used by the tests, such as (19, 10) and (10,
    // 10), inside the swatch.
    ASSERT_GT(image.width(), 20);  // 25 x 14 dialog units
    ASSERT_GT(image.height(), 12);
    expectFrame(image, 0, kWhite, kBlack);
    expectFrame(image, 1, kWhite, kBlack);
    // The swatch fills everything from inset 2 inward, so no gap may lie between the inner frame
    // and the colour.
    for (int y = 2; y < image.height() - 2; ++y) {
        for (int x = 2; x < image.width() - 2; ++x) {
            ASSERT_EQ(image.pixel(x, y), color) << x << "," << y;
        }
    }
}

// On a black swatch, the black bottom and right frame edges merge with the fill. Only the white
// top and left edges differ from it; (10, height - 2) lies on the inner bottom frame.
TEST_F(ColorButtonTest, BlackSwatchShowsOnlyTheWhiteTopAndLeftEdges) {
    const ImageCanvas image = paint(kBlack, false, false);
    EXPECT_EQ(image.pixel(0, 0), kWhite);
    EXPECT_EQ(image.pixel(1, 1), kWhite);
    EXPECT_EQ(image.pixel(0, 10), kWhite);
    EXPECT_EQ(image.pixel(image.width() - 1, 10), kBlack);
    EXPECT_EQ(image.pixel(10, image.height() - 2), kBlack);
    EXPECT_EQ(image.pixel(10, 10), kBlack);
}

TEST_F(ColorButtonTest, PressedButtonHasABlackOuterAndPaleBlueGreyInnerFrame) {
    const Rgb color{10, 20, 30};
    const ImageCanvas image = paint(color, true, false);
    expectFrame(image, 0, kBlack, kBlack);
    expectFrame(image, 1, kPaleBlueGrey, kPaleBlueGrey);
    // (2, 2) is the swatch's first pixel, just inside both frames.
    EXPECT_EQ(image.pixel(2, 2), color);
    EXPECT_EQ(image.pixel(19, 10), color);
}

TEST_F(ColorButtonTest, FocusRectangleIsDottedFourPixelsInsideOnlyWhileFocused) {
    const Rgb color{0, 128, 255};
    const ImageCanvas focused = paint(color, false, true);
    const ImageCanvas plain = paint(color, false, false);
    // The focus rectangle's far edges lie four pixels in from the last column and row.
    const int right = focused.width() - 5, bottom = focused.height() - 5;
    // Every other pixel of the rectangle is inverted, from its top-left corner on.
    EXPECT_EQ(focused.pixel(4, 4), inverted(color));
    EXPECT_EQ(focused.pixel(5, 4), color);
    EXPECT_EQ(focused.pixel(6, 4), inverted(color));
    EXPECT_EQ(focused.pixel(4, 6), inverted(color));
    // The dots fall on pixels whose x + y is even, as (4,4), (6,4) and (4,6) show, so the far
    // corner is inverted only when its sum is even.
    EXPECT_EQ(focused.pixel(right, bottom), (right + bottom) % 2 == 0 ? inverted(color) : color);
    // (3,3) lies just outside the rectangle and (10,10) lies inside it, so the rectangle is an
    // outline with the plain swatch around and within it.
    EXPECT_EQ(focused.pixel(3, 3), color);
    EXPECT_EQ(focused.pixel(10, 10), color);
    EXPECT_EQ(plain.pixel(4, 4), color);
    // The frames are the same either way.
    EXPECT_EQ(focused.pixel(0, 0), kWhite);
    EXPECT_EQ(focused.pixel(1, 1), kWhite);
}

TEST_F(ColorButtonTest, OnlyTheLowEightBitsOfEachComponentAreDrawn) {
    // Components stored wider than a byte are cut to their low byte: 0x1FF gives 0xFF, 0x100 gives
    // 0x00 and 0x17F gives 0x7F.
    dialog_.colorButton.red = 0x1FF;
    dialog_.colorButton.green = 0x100;
    dialog_.colorButton.blue = 0x17F;
    const ImageCanvas image = win::ui::paintOwnerDrawnControl(dialog_, resources::kIdcColorButton, false);
    EXPECT_EQ(image.pixel(10, 10), (Rgb{0xFF, 0x00, 0x7F}));
}

// The two requests differ in one way each: a push button with another id, and a check box with the
// colour button's id. This shows that both the kind and the id must match before anything is
// drawn.
TEST(ColorButton, DrawsNothingForAnotherControl) {
    dialogs::CColorButton button;
    button.red = 255;
    for (auto [kind, id] : {std::pair{win::ui::ControlKind::PushButton, 1000},
                            std::pair{win::ui::ControlKind::CheckBox, int{resources::kIdcColorButton}}}) {
        // The canvas starts filled with the button face colour, so any stray drawing would change
        // the sampled pixels.
        ImageCanvas canvas(38, 21, win::ui::kButtonFace);
        win::ui::DrawItemRequest request;
        request.kind = kind;
        request.controlId = id;
        request.rect = canvas.bounds();
        request.canvas = &canvas;
        button.DrawItem(request);
        EXPECT_EQ(canvas.pixel(10, 10), win::ui::kButtonFace);
        EXPECT_EQ(canvas.pixel(0, 0), win::ui::kButtonFace);
    }
}

}  // namespace
}  // namespace quillmark
