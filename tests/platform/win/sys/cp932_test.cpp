#include "win/sys/cp932.h"

#include <gtest/gtest.h>

using namespace win::sys;

namespace {

struct RoundTrip {
    const char* utf8;
    const char* cp932;
};

// Characters whose trail byte is 0x5C or an ASCII letter, half-width katakana, the wave dash.
const RoundTrip kRoundTrips[] = {
    {"ソ表能", "\x83\x5C\x95\x5C\x94\x5C"},
    {"ﾊﾞｯｸｱｯﾌﾟ", "\xCA\xDE\xAF\xB8\xB1\xAF\xCC\xDF"},
    {"～", "\x81\x60"},
    {"①", "\x87\x40"},
    {"abc\\", "abc\\"},
    {"", ""},
};

TEST(Cp932, RoundTripsExactly) {
    for (const auto& c : kRoundTrips) {
        EXPECT_EQ(utf8ToCp932(c.utf8), c.cp932) << c.utf8;
        EXPECT_EQ(cp932ToUtf8(c.cp932), c.utf8) << c.utf8;
    }
}

TEST(Cp932, UnmappableCharacterBecomesTheDefaultCharacter) {
    EXPECT_EQ(utf8ToCp932("caf\xC3\xA9!"), "caf?!");
    EXPECT_EQ(utf8ToCp932("\xF0\x9F\x98\x80x"), "?x");  // a surrogate pair is one character
    EXPECT_EQ(utf16ToCp932(u"a\xD800" "b"), "a?b");     // lone surrogate
}

TEST(Cp932, InvalidBytesDecodeToTheDefaultCharacter) {
    EXPECT_EQ(cp932ToUtf16("a\x80" "b"), u"a\u30FB" "b");
    EXPECT_EQ(cp932ToUtf16("a\x83"), u"a\u30FB");  // lead byte cut off at the end
    EXPECT_EQ(utf8ToUtf16("a\xC3"), u"a\uFFFD");
}

TEST(Cp932, FindNeverStartsAMatchOnATrailByte) {
    // 表 is 95 5C: the 5C must not be taken for a backslash.
    const std::string text = "\x95\x5C" "a\\b";
    EXPECT_EQ(cp932Find(text, "\\"), 3u);
    EXPECT_EQ(cp932FindLastChar("\x95\x5C", '\\'), std::string::npos);
    // ソ is 83 5C, and "\x5C" "A" must not match inside "\x83\x5C" "A".
    EXPECT_EQ(cp932Find("\x83\x5C" "A", "\x5C" "A"), std::string::npos);
    EXPECT_EQ(cp932Find("x%page%", "%page%", 1), 1u);
    EXPECT_EQ(cp932Find("ab", ""), std::string::npos);
}

TEST(Cp932, ReplaceAllIsCharacterAwareAndDoesNotRescan) {
    EXPECT_EQ(cp932ReplaceAll("%p%%p%", "%p%", "%p%%p%"), "%p%%p%%p%%p%");
    EXPECT_EQ(cp932ReplaceAll("\x83\x5C" "A\\A", "\\A", "!"), "\x83\x5C" "A!");
    EXPECT_EQ(cp932ReplaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(cp932ReplaceAll("abc", "", "x"), "abc");
}

TEST(Cp932, TruncateKeepsWholeCharacters) {
    EXPECT_EQ(cp932Truncate("a\x95\x5C", 2), "a");
    EXPECT_EQ(cp932Truncate("a\x95\x5C", 3), "a\x95\x5C");
    EXPECT_EQ(cp932Truncate("abc", 0), "");
}

}  // namespace
