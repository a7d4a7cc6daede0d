/*
 * Tests TextElement: CP932 bytes decoded to Unicode, shaping with the shared IPAexGothic font,
 * bounding boxes under several matrices, the exact operators it emits, and refusal of a null font
 * or non-finite matrices. Every test but the first needs IPAexGothic installed.
 */
#include "engine/text_element.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/engine_error.h"
#include "hostapp/engine/support/test_font.h"

namespace hostapp::engine {
namespace {

TEST(TextElement, Cp932BytesBecomeUnicode) {
    struct Case {
        std::string bytes;
        std::u32string text;
    };
    std::vector<Case> cases = {
        {"Page 1", U"Page 1"},
        {"\x95\x5C\x8E\x86", U"表紙"},          // trail byte 0x5C is no backslash
        {"\x81\x60", U"\uFF5E"},                 // the wave dash of code page 932
        {"\xB1\xDD", U"\uFF71\uFF9D"},           // half-width katakana
        {"\x87\x40", U"\u2460"},                 // NEC special characters
        {std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, cp932ToUtf32(c.bytes));
    }
    // 0x80 is not decoded as a character here, so it becomes U+30FB while "A" is kept.
    EXPECT_EQ(U"A\u30FB", cp932ToUtf32("A\x80")) << "invalid bytes become the default character";
}

GraphicState orange() {
    GraphicState state;
    // 128/255 is 0.501961 to six digits, the form the operators test expects.
    state.fill = {1.0, 128 / 255.0, 0.0};
    state.stroke = state.fill;
    return state;
}

TEST(TextElement, KeepsItsBytesAndShapesOneGlyphPerCharacter) {
    auto font = testing::japaneseFont();
    // These are seven bytes but six characters, because the last two bytes decode to the single
    // kanji 表.
    const std::string bytes = "- 1 -\x95\x5C";
    TextElement element(bytes, font, orange(), Matrix{12, 0, 0, 12, 100, 200});
    EXPECT_EQ(bytes, element.bytes());
    EXPECT_EQ(U"- 1 -表", element.text());
    ASSERT_EQ(6u, element.glyphs().size());
    for (const ShapedGlyph& glyph : element.glyphs()) {
        EXPECT_NE(0u, glyph.code) << "every character has a glyph in a Japanese font";
        EXPECT_GT(glyph.advance, 0);
    }
}

TEST(TextElement, BoundingBoxFollowsTheMatrix) {
    auto font = testing::japaneseFont();
    TextElement probe("Page 12", font, GraphicState{}, Matrix{});
    double width = 0;
    for (const ShapedGlyph& glyph : probe.glyphs()) {
        // Advances are in thousandths of the em, so this sum is the width at size one in the
        // identity matrix.
        width += glyph.advance / 1000;
    }
    const double up = font->ascent() / 1000;
    const double down = font->descent() / 1000;
    ASSERT_GT(width, 1.0);
    ASSERT_GT(up, 0);
    ASSERT_LT(down, 0);

    struct Case {
        const char* name;
        Matrix matrix;
        Rect box;
    };
    // For "turned 90 degrees", a point (x, y) maps to (300 - 10y, 50 + 10x). So x from 0 to width
    // spans 50 to 50 + 10·width, and y from down to up spans 300 - 10·up to 300 - 10·down.
    std::vector<Case> cases = {
        {"identity", Matrix{}, Rect{0, down, width, up}},
        {"size 12 moved", Matrix{12, 0, 0, 12, 100, 200}, Rect{100, 200 + 12 * down, 100 + 12 * width, 200 + 12 * up}},
        {"turned 90 degrees", Matrix{0, 10, -10, 0, 300, 50}, Rect{300 - 10 * up, 50, 300 - 10 * down, 50 + 10 * width}},
        {"turned 180 degrees", Matrix{-10, 0, 0, -10, 300, 500},
         Rect{300 - 10 * width, 500 - 10 * up, 300, 500 - 10 * down}},
        {"mirrored", Matrix{-10, 0, 0, 10, 0, 0}, Rect{-10 * width, 10 * down, 0, 10 * up}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        probe.setMatrix(c.matrix);
        Rect box = probe.boundingBox();
        EXPECT_NEAR(c.box.left, box.left, 1e-9);
        EXPECT_NEAR(c.box.bottom, box.bottom, 1e-9);
        EXPECT_NEAR(c.box.right, box.right, 1e-9);
        EXPECT_NEAR(c.box.top, box.top, 1e-9);
    }
}

TEST(TextElement, OperatorsDrawTheCodesInTheColourAtSizeOne) {
    auto font = testing::japaneseFont();
    TextElement element("AB", font, orange(), Matrix{12, 0, 0, 12, 100.5, -20});
    char codes[16];
    // Each code is written as four hex digits; 16 bytes hold "<XXXXXXXX>" and the terminator.
    std::snprintf(codes, sizeof codes, "<%04X%04X>", element.glyphs()[0].code, element.glyphs()[1].code);
    // The size 12 travels in Tm with Tf at 1. ActualText is UTF-16BE after the FEFF mark: 0041
    // 0042 is "AB".
    const std::string expected = "q\n"
                                 "1 0.501961 0 rg\n"
                                 "1 0.501961 0 RG\n"
                                 "1 w 10 M 1 i\n"
                                 "/Span <</ActualText <FEFF00410042>>> BDC\n"
                                 "BT\n"
                                 "/F7 1 Tf\n"
                                 "12 0 0 12 100.5 -20 Tm\n" +
                                 std::string(codes) + " Tj\nET\nEMC\nQ\n";
    EXPECT_EQ(expected, element.operators("/F7"));
}

TEST(TextElement, RefusesWhatItCannotDraw) {
    auto font = testing::japaneseFont();
    // Only EngineError is caught; any other exception escapes, and gtest fails the test.
    auto expectInvalid = [](auto&& action) {
        try {
            action();
            ADD_FAILURE() << "no error raised";
        } catch (const EngineError& error) {
            EXPECT_EQ(EngineErrorCode::InvalidArgument, error.code());
        }
    };
    expectInvalid([&] { TextElement("x", nullptr, GraphicState{}, Matrix{}); });
    expectInvalid([&] { TextElement("x", font, GraphicState{}, Matrix{NAN, 0, 0, 1, 0, 0}); });
    TextElement element("x", font, GraphicState{}, Matrix{});
    expectInvalid([&] { element.setMatrix(Matrix{1, 0, 0, 1, INFINITY, 0}); });
    // A refused setMatrix leaves the previous identity matrix in place.
    EXPECT_EQ(Matrix{}, element.matrix());
}

}  // namespace
}  // namespace hostapp::engine
