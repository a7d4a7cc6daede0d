#include "engine/font.h"

#include <gtest/gtest.h>
#include <hb.h>

#include <algorithm>
#include <fstream>

#include "engine/engine_error.h"
#include "engine/font_tounicode.h"
#include "hostapp/engine/support/font_files.h"
#include "hostapp/engine/support/font_fixture.h"
#include "hostapp/engine/support/pdf_fixtures.h"

namespace hostapp::engine {
namespace {

using testing::requireSystemFont;
using testing::utf32;
using testing::writeBitmapFont;
using testing::writeKanjiOnlyFont;
using testing::writeSymbolFont;
using testing::writeVariableFont;

std::u32string joinedText(const std::vector<ShapedGlyph>& glyphs) {
    std::u32string text;
    for (const ShapedGlyph& glyph : glyphs) {
        text += glyph.text;
    }
    return text;
}

// Whether a character shaped alone shows a glyph of its own: not a control, formatting or space
// character, not a mark, and not one of the Hangul fillers that shaping drops as ignorable.
bool isVisibleCharacter(hb_codepoint_t c) {
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
        case HB_UNICODE_GENERAL_CATEGORY_CONTROL:
        case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
        case HB_UNICODE_GENERAL_CATEGORY_UNASSIGNED:
        case HB_UNICODE_GENERAL_CATEGORY_SURROGATE:
        case HB_UNICODE_GENERAL_CATEGORY_SPACE_SEPARATOR:
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK: return false;
        default: return c != 0x115F && c != 0x1160 && c != 0x3164 && c != 0xFFA0;
    }
}

// Up to `count` visible characters the font maps, read from its character map with HarfBuzz.
std::u32string charactersOf(const SystemFont& system, std::size_t count) {
    std::u32string characters;
    hb_blob_t* blob = hb_blob_create_from_file(system.path.c_str());
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(system.faceIndex));
    hb_set_t* mapped = hb_set_create();
    hb_face_collect_unicodes(face, mapped);
    for (hb_codepoint_t c = HB_SET_VALUE_INVALID; hb_set_next(mapped, &c) && characters.size() < count;) {
        if (isVisibleCharacter(c)) characters += static_cast<char32_t>(c);
    }
    hb_set_destroy(mapped);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return characters;
}

// Whatever fonts the machine has besides those the tests install (fonts of one script only,
// symbol fonts, large collections): each one listed loads under its name and shapes characters
// of its own, and a text it lacks glyphs for keeps its characters, with code 0 where a glyph is
// missing.
TEST(Font, LoadsEveryCatalogueFontAndShapesWithIt) {
    for (const SystemFont& system : systemFonts()) {
        SCOPED_TRACE(system.fontName + " " + system.path + " " + std::to_string(system.faceIndex));
        std::shared_ptr<Font> font = Font::load(system);
        EXPECT_EQ(system.fontName, font->postScriptName());
        EXPECT_GT(font->ascent(), 0);
        EXPECT_LE(font->descent(), 0);

        const std::u32string own = charactersOf(system, 8);
        ASSERT_FALSE(own.empty());
        std::vector<ShapedGlyph> glyphs = font->shape(own);
        EXPECT_TRUE(std::any_of(glyphs.begin(), glyphs.end(), [](const ShapedGlyph& g) { return g.code != 0; }));

        std::vector<ShapedGlyph> latin = font->shape(U"A1");
        ASSERT_EQ(2u, latin.size());
        EXPECT_EQ(U"A1", joinedText(latin));
        for (const ShapedGlyph& glyph : latin) {
            if (glyph.code != 0) {
                EXPECT_GT(glyph.advance, 0);
            }
        }
    }
}

TEST(Font, ShapesJapaneseAndAsciiIntoCodesThatKeepTheirText) {
    struct Case {
        std::string fontName;
        Font::Outlines outlines;
        std::string text;
    };
    const Case cases[] = {
        {"IPAexGothic", Font::Outlines::TrueType, "第1頁 - 12 / 345 -"},
        {"NotoSansCJKjp-Regular", Font::Outlines::CidKeyedCff, "第1頁 - 12 / 345 -"},
        {"NotoSansCJKjp-Regular", Font::Outlines::CidKeyedCff, "令和7年1月2日 ﾊﾞｯｸｱｯﾌﾟ ～①"},
        {"DejaVuSans", Font::Outlines::TrueType, "office flow: page 12 of 345"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fontName + ": " + c.text);
        std::shared_ptr<Font> font = Font::load(requireSystemFont(c.fontName));
        EXPECT_EQ(c.outlines, font->outlines());
        std::vector<ShapedGlyph> glyphs = font->shape(utf32(c.text));
        EXPECT_EQ(utf32(c.text), joinedText(glyphs));  // ligatures carry all their characters
        for (const ShapedGlyph& glyph : glyphs) {
            EXPECT_NE(0u, glyph.code);
            EXPECT_LE(glyph.code, 0xFFFFu);
            EXPECT_GE(glyph.advance, 0);
        }
    }
}

// Fonts a user may pick although they lack a script stamp what they have: the kanji-only font
// shapes its ideographs and gives code 0 for the rest, the symbol font finds its ASCII glyphs at
// U+F020-U+F07E. Every character keeps its text either way.
TEST(Font, FontsThatLackAScriptShapeTheCharactersTheyHave) {
    testing::TempDir dir;
    writeKanjiOnlyFont(dir.file("kanji-only.ttf"));
    writeSymbolFont(dir.file("symbol.ttf"));
    struct Case {
        std::string file;
        std::string text;
        std::vector<bool> hasGlyph;
    };
    const Case cases[] = {
        {"kanji-only.ttf", "第1頁", {true, false, true}},
        {"kanji-only.ttf", "Page", {false, false, false, false}},
        {"symbol.ttf", "A1 /", {true, true, true, true}},
        {"symbol.ttf", "頁", {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + ": " + c.text);
        std::shared_ptr<Font> font = Font::load(SystemFont{"Test", "", dir.file(c.file), 0});
        std::vector<ShapedGlyph> glyphs = font->shape(utf32(c.text));
        EXPECT_EQ(utf32(c.text), joinedText(glyphs));
        ASSERT_EQ(c.hasGlyph.size(), glyphs.size());
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            EXPECT_EQ(c.hasGlyph[i], glyphs[i].code != 0) << i;
        }
    }
}

TEST(Font, IdeographsAreOneEmWideAndAdvancesIgnoreKerning) {
    std::shared_ptr<Font> gothic = Font::load(requireSystemFont("IPAexGothic"));
    std::vector<ShapedGlyph> kanji = gothic->shape(U"頁頁");
    ASSERT_EQ(2u, kanji.size());
    EXPECT_EQ(kanji[0].code, kanji[1].code);
    EXPECT_DOUBLE_EQ(1000, kanji[0].advance);

    // "AV" kerns in DejaVu Sans; each glyph keeps the advance it has alone.
    std::shared_ptr<Font> dejavu = Font::load(requireSystemFont("DejaVuSans"));
    std::vector<ShapedGlyph> pair = dejavu->shape(U"AV");
    ASSERT_EQ(2u, pair.size());
    EXPECT_DOUBLE_EQ(dejavu->shape(U"A")[0].advance, pair[0].advance);
    EXPECT_DOUBLE_EQ(dejavu->shape(U"V")[0].advance, pair[1].advance);
}

TEST(Font, CharactersWithoutAGlyphGiveCodeZero) {
    std::shared_ptr<Font> font = Font::load(requireSystemFont("IPAexGothic"));
    std::vector<ShapedGlyph> glyphs = font->shape(U"1\U0001F600\U0010FFFF2");
    ASSERT_EQ(4u, glyphs.size());
    EXPECT_NE(0u, glyphs[0].code);
    EXPECT_EQ(0u, glyphs[1].code);
    EXPECT_EQ(0u, glyphs[2].code);
    EXPECT_NE(0u, glyphs[3].code);
    EXPECT_TRUE(font->shape(U"").empty());
}

TEST(Font, UnusableFilesRaiseFontFailure) {
    testing::TempDir dir;
    std::string ipaex = requireSystemFont("IPAexGothic").path;
    std::string bytes = testing::readFileBytes(ipaex);
    testing::writeFileBytes(dir.file("truncated.ttf"), bytes.substr(0, 2000));
    testing::writeFileBytes(dir.file("text.ttf"), "not a font at all");
    testing::writeFileBytes(dir.file("empty.ttf"), "");
    writeVariableFont(dir.file("variable.ttf"));
    writeBitmapFont(dir.file("bitmap.bdf"));
    const SystemFont cases[] = {
        {"Missing", "", dir.file("missing.ttf"), 0},
        {"Truncated", "", dir.file("truncated.ttf"), 0},
        {"Text", "", dir.file("text.ttf"), 0},
        {"Empty", "", dir.file("empty.ttf"), 0},
        {"DejaVuSans", "", dir.file("variable.ttf"), 0},  // its default instance is no static font
        {"Bitmap", "", dir.file("bitmap.bdf"), 0},
        {"IPAexGothic", "", ipaex, 1},   // a single font file has face 0 only
        {"IPAexGothic", "", ipaex, -1},
    };
    for (const SystemFont& system : cases) {
        SCOPED_TRACE(system.path + " " + std::to_string(system.faceIndex));
        try {
            Font::load(system);
            ADD_FAILURE() << "loaded";
        } catch (const EngineError& error) {
            EXPECT_EQ(EngineErrorCode::FontFailure, error.code());
        }
    }
}

TEST(ToUnicodeCMap, WritesBlocksOfAtMostOneHundredInUtf16) {
    std::vector<ToUnicodeEntry> entries;
    for (std::uint32_t code = 1; code <= 201; ++code) {
        entries.push_back({code, U"A"});
    }
    entries.push_back({0x0203, U"\U0001F600"});  // a surrogate pair
    entries.push_back({0x0204, U"ffi"});         // a ligature
    entries.push_back({0x0205, std::u32string(1, char32_t(0xD800))});  // not a character
    entries.push_back({0x0206, U""});            // nothing to map
    entries.push_back({0x10000, U"B"});          // not a two-byte code
    std::string cmap = toUnicodeCMap(entries);
    EXPECT_NE(std::string::npos, cmap.find("100 beginbfchar\n<0001> <0041>\n"));
    EXPECT_NE(std::string::npos, cmap.find("100 beginbfchar\n<0065> <0041>\n"));
    EXPECT_NE(std::string::npos, cmap.find("4 beginbfchar\n<00C9> <0041>\n<0203> <D83DDE00>\n"
                                           "<0204> <006600660069>\n<0205> <FFFD>\nendbfchar\n"));
    EXPECT_EQ(std::string::npos, cmap.find("<0206>"));
    EXPECT_EQ(std::string::npos, cmap.find("<10000>"));
    EXPECT_NE(std::string::npos, cmap.find("1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange"));
}

}  // namespace
}  // namespace hostapp::engine
