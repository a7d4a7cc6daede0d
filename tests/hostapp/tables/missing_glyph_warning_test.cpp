#include "tables/missing_glyph_warning.h"

#include <gtest/gtest.h>

namespace hostapp::tables {
namespace {

// The warning names the font as the user picked it and each character it lacks; characters that
// would show nothing by themselves are named by their code point.
TEST(MissingGlyphWarning, NamesTheFontAndEachCharacter) {
    struct Case {
        engine::MissingGlyphs::Entry entry;
        std::string warning;
    };
    const std::string tail = " (スタンプではこれらの文字が空白か四角で表示されます)";
    const Case cases[] = {
        {{"DejaVuSans", "DejaVu Sans", U"表紙"},
         "フォント \"DejaVu Sans\" (DejaVuSans) には次の文字がありません: 表, 紙" + tail},
        {{"IPAexGothic", "IPAexゴシック", U"\U0001F600"},
         "フォント \"IPAexゴシック\" (IPAexGothic) には次の文字がありません: \U0001F600" + tail},
        {{"Symbol", "Symbol", U"\u3000\t\u00A0\u200B\u00E9\u0391"},
         "フォント \"Symbol\" には次の文字がありません: U+3000, U+0009, U+00A0, U+200B, é, Α" + tail},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.warning, missingGlyphWarning(c.entry));
    }
}

}  // namespace
}  // namespace hostapp::tables
