/*
 * Checks the number-style texts shown in the page type list. Each NumberStyle maps to a string
 * table id, its text is the code page 932 string loaded from that id, and numberStyleFromText
 * reverses the mapping by exact match. The first test pins that narrow string literals in these
 * sources compile to code page 932, which the later byte comparisons rely on. The string table
 * tests cover the help location texts and the empty result for ids the table does not hold.
 */
#include "settings/number_style.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "resources/string_table.h"
#include "win/sys/cp932.h"
#include "support/plugin_layers.h"

namespace quillmark {
namespace {

// Views a u8 literal's bytes as a std::string so it can be compared with cp932ToUtf8 output.
std::string utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

TEST(Cp932Literals, JapaneseLiteralsCompileToCodePage932) {
    EXPECT_EQ(std::string("表"), "\x95\x5C");
    EXPECT_EQ(std::string("～"), "\x81\x60");
    EXPECT_EQ(std::string("令和"), "\x97\xDF\x98\x61");
}

struct StyleCase {
    settings::NumberStyle style;
    int stringId;
    const char8_t* text;  // UTF-8, independent of the compiler's code page conversion
};

// Listed in kNumberStyles order, with the string id and the UTF-8 form of the text each style must
// show.
const StyleCase kStyles[] = {
    {settings::NumberStyle::Arabic, 107, u8"アラビア数字　・・・　例) 1, 2, 3"},
    {settings::NumberStyle::Arabic2, 168, u8"アラビア数字　・・・　例) 01, 02, 03"},
    {settings::NumberStyle::Arabic3, 169, u8"アラビア数字　・・・　例) 001, 002, 003"},
    {settings::NumberStyle::Arabic4, 170, u8"アラビア数字　・・・　例) 0001, 0002, 0003"},
    {settings::NumberStyle::Arabic5, 171, u8"アラビア数字　・・・　例) 00001, 00002, 00003"},
    {settings::NumberStyle::Arabic6, 172, u8"アラビア数字　・・・　例) 000001, 000002, 000003"},
    {settings::NumberStyle::RomanLower, 108, u8"ローマ数字（小文字）　・・・　例) i, ii, iii"},
    {settings::NumberStyle::RomanUpper, 109, u8"ローマ数字（大文字）　・・・　例) I, II, III"},
};

TEST(NumberStyle, DisplayTextsComeFromTheStringTableInListOrder) {
    // The counts are compared first so the index loop cannot run past kStyles.
    ASSERT_EQ(std::size(kStyles), settings::kNumberStyles.size());
    for (std::size_t i = 0; i < settings::kNumberStyles.size(); ++i) {
        const StyleCase& c = kStyles[i];
        EXPECT_EQ(settings::kNumberStyles[i], c.style) << i;
        EXPECT_EQ(settings::numberStyleStringId(c.style), c.stringId) << i;
        const std::string text = settings::numberStyleText(c.style);
        EXPECT_EQ(text, resources::loadString(c.stringId)) << i;
        // Converting to UTF-8 compares the texts without depending on how the compiler encoded a
        // narrow literal.
        EXPECT_EQ(win::sys::cp932ToUtf8(text), utf8(c.text)) << i;
    }
}

TEST(NumberStyle, DisplayTextsAreCodePage932WithIdeographicSpaces) {
    const std::string arabic = settings::numberStyleText(settings::NumberStyle::Arabic);
    // ideographic space, then the middle dots, then the ASCII ") "
    EXPECT_NE(arabic.find("\x81\x40\x81\x45\x81\x45\x81\x45\x81\x40"), std::string::npos);
    EXPECT_NE(arabic.find(") 1, 2, 3"), std::string::npos);
    // full-width parentheses around the letter case
    EXPECT_NE(settings::numberStyleText(settings::NumberStyle::RomanUpper).find("\x81\x69"), std::string::npos);
}

// Each text must be unique, or a lookup by text could not return its own style; a trailing space
// or one byte less must both fail.
TEST(NumberStyle, LookupByDisplayTextIsExact) {
    std::set<std::string> seen;
    for (settings::NumberStyle style : settings::kNumberStyles) {
        const std::string text = numberStyleText(style);
        EXPECT_TRUE(seen.insert(text).second) << "duplicate text";
        EXPECT_EQ(settings::numberStyleFromText(text), style);
        EXPECT_EQ(settings::numberStyleFromText(text + " "), std::nullopt);
        EXPECT_EQ(settings::numberStyleFromText(text.substr(0, text.size() - 1)), std::nullopt);
    }
    EXPECT_EQ(settings::numberStyleFromText(""), std::nullopt);
    // The enum's English name is not a display text, so it finds nothing.
    EXPECT_EQ(settings::numberStyleFromText("Arabic"), std::nullopt);
}

TEST(StringTable, HelpLocationTexts) {
    EXPECT_EQ(resources::loadString(150), "\\Varnwell\\Quillmark");
    // The size check confirms that each doubled backslash in the literal is one byte, 19 in all.
    EXPECT_EQ(resources::loadString(150).size(), 19u);
    EXPECT_EQ(resources::loadString(151), "Quillmark.chm");
}

TEST(StringTable, UnknownIdsGiveEmptyText) {
    // Ids the table does not hold, including zero, negatives and the int extremes, give an empty
    // string rather than failing.
    for (int id : {0, -1, 1, 65535, INT_MAX, INT_MIN}) {
        EXPECT_EQ(resources::loadString(id), "") << id;
    }
}

}  // namespace
}  // namespace quillmark
