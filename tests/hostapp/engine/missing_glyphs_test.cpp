#include "engine/missing_glyphs.h"

#include <gtest/gtest.h>

#include "hostapp/engine/support/font_fixture.h"

namespace hostapp::engine {
namespace {

using testing::requireSystemFont;
using testing::utf32;

// Real fonts: the characters the font lacks, once each, in the order of the text.
TEST(CharactersWithoutGlyph, AreThoseTheFontLacksOnceEachInTextOrder) {
    struct Case {
        std::string fontName;
        std::string text;
        std::string missing;
    };
    const Case cases[] = {
        {"DejaVuSans", "- 12 / 345 -", ""},
        {"DejaVuSans", "第1頁 表紙 第2頁", "第頁表紙"},
        {"IPAexGothic", "第1頁 表紙 ①", ""},
        {"IPAexGothic", "p1 \U0001F600 \U0001F600", "\U0001F600"},
        {"NotoSansCJKjp-Regular", "令和 \u0E01", "\u0E01"},  // CID-keyed: CID 0 is the missing glyph
        {"DejaVuSans", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fontName + ": " + c.text);
        std::shared_ptr<Font> font = Font::load(requireSystemFont(c.fontName));
        EXPECT_EQ(utf32(c.missing), charactersWithoutGlyph(font->shape(utf32(c.text))));
    }
}

// A missing glyph without text of its own stands for the characters of the glyph before it.
TEST(CharactersWithoutGlyph, AMissingGlyphWithoutTextBelongsToTheCharactersBeforeIt) {
    const std::vector<ShapedGlyph> glyphs = {
        {0, 0, U""},     // nothing before it to stand for
        {7, 500, U"a"},
        {0, 500, U"e\u0301"},
        {9, 0, U""},
        {0, 0, U""},     // the second glyph of "e\u0301"
        {0, 500, U"a"},  // lacking here, found before: counted as lacking, once
    };
    EXPECT_EQ(U"e\u0301a", charactersWithoutGlyph(glyphs));
}

TEST(MissingGlyphs, GathersTheCharactersOfEachFontOnceInTheOrderMet) {
    const SystemFont dejavu{"DejaVuSans", "DejaVu Sans", "/fonts/DejaVuSans.ttf", 0};
    const SystemFont symbol{"Symbol", "Symbol", "/fonts/symbol.ttf", 0};
    MissingGlyphs missing;
    EXPECT_TRUE(missing.empty());
    missing.note(dejavu, U"");
    EXPECT_TRUE(missing.empty()) << "no characters, no entry";

    missing.note(dejavu, U"第頁");
    missing.note(symbol, U"表");
    missing.note(dejavu, U"頁表第");
    ASSERT_EQ(2u, missing.entries().size());
    EXPECT_EQ("DejaVuSans", missing.entries()[0].fontName);
    EXPECT_EQ("DejaVu Sans", missing.entries()[0].platformName);
    EXPECT_EQ(U"第頁表", missing.entries()[0].characters);
    EXPECT_EQ("Symbol", missing.entries()[1].fontName);
    EXPECT_EQ(U"表", missing.entries()[1].characters);

    std::vector<MissingGlyphs::Entry> taken = missing.take();
    EXPECT_EQ(2u, taken.size());
    EXPECT_TRUE(missing.empty()) << "taking starts afresh";
    missing.note(symbol, U"x");
    EXPECT_EQ(U"x", missing.take().at(0).characters);
}

}  // namespace
}  // namespace hostapp::engine
