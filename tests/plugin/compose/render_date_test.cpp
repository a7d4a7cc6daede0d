#include "compose/render_date.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "compose/date_presets.h"
#include "plugin/compose/support/local_time.h"
#include "settings/default_settings.h"
#include "support/pinned_zone.h"

namespace quillmark {
namespace {

using testing::localTime;
using testsupport::PinnedZone;

struct DateCase {
    const char* format;
    const char* expected;
};

void expectRendered(std::int64_t t, std::initializer_list<DateCase> cases) {
    for (const DateCase& c : cases) EXPECT_EQ(renderDate(t, c.format), c.expected) << "format: " << c.format;
}

class RenderDateInTokyo : public ::testing::Test {
protected:
    PinnedZone zone{"Asia/Tokyo"};
};

TEST_F(RenderDateInTokyo, EveryToken) {
    // 2024-03-05 14:07:09, a Tuesday afternoon in Reiwa 6
    expectRendered(localTime(2024, 3, 5, 14, 7, 9), {
        {"yyyy", "2024"}, {"yy", "24"}, {"mmmm", "March"}, {"mmm", "Mar"}, {"mm", "03"}, {"#m", "3"},
        {"dd", "05"}, {"#d", "5"}, {"HH", "14"}, {"#H", "14"}, {"hh", "02"}, {"#h", "2"}, {"pp", "PM"},
        {"MM", "07"}, {"#M", "7"}, {"SS", "09"}, {"#S", "9"},
        {"ggg", "令和6"}, {"gg", "令6"}, {"g", "r6"}, {"G", "R6"},
        {"dd-mmm-yy HH:MM", "05-Mar-24 14:07"},
        {"#d-mmmm-yy hh:MM pp", "5-March-24 02:07 PM"},
        {"#H時#M分#S秒", "14時7分9秒"},
    });
}

TEST_F(RenderDateInTokyo, TwelveHourClock) {
    const struct {
        int hour;
        const char* expected;
    } cases[] = {{0, "12 12 AM 00"}, {1, "01 1 AM 01"}, {11, "11 11 AM 11"},
                 {12, "12 12 PM 12"}, {13, "01 1 PM 13"}, {23, "11 11 PM 23"}};
    for (const auto& c : cases) {
        EXPECT_EQ(renderDate(localTime(2024, 3, 5, c.hour, 30), "hh #h pp HH"), c.expected) << c.hour;
    }
}

TEST_F(RenderDateInTokyo, EraFormatsAroundTheBoundaries) {
    expectRendered(localTime(2019, 4, 30, 12), {{"ggg年#m月#d日", "平成31年4月30日"}});
    expectRendered(localTime(2019, 5, 1), {{"ggg年#m月#d日", "令和 元年5月1日"}, {"G.#m.#d", "R 元.5.1"}});
    expectRendered(localTime(2020, 1, 15), {
        {"ggg年#m月#d日", "令和2年1月15日"}, {"gg年#m月#d日", "令2年1月15日"},
        {"g.mm.dd", "r2.01.15"}, {"G.#m.#d", "R2.1.15"},
    });
    expectRendered(localTime(1989, 1, 7), {{"g.mm.dd", "s64.01.07"}, {"ggg", "昭和64"}});
    expectRendered(localTime(1989, 1, 8), {{"g.mm.dd", "h01.01.08"}, {"ggg", "平成1"}});
    expectRendered(localTime(1970, 1, 1), {{"ggg年", "昭和45年"}});
}

TEST_F(RenderDateInTokyo, FixedReplacementOrder) {
    expectRendered(localTime(2024, 8, 5, 9, 4, 3), {
        {"yyy", "24y"},          // the two-digit year, then one y
        {"yyyyy", "2024y"},
        {"mmmmm", "Augustm"},    // the month name, then one m
        {"ddd", "05d"},
        {"#mm", "#08"},          // "mm" is replaced before "#m" is looked for
        {"#dd", "#05"}, {"#HH", "#09"}, {"#hh", "#09"}, {"#MM", "#04"}, {"#SS", "#03"},
        {"##m", "#8"},
        {"August", "Aur6ust"},   // every typed g is an era token
        {"mmmm", "August"},      // a rendered month name is not
        {"Gggg", "R6令和6"},
        {"pp pm", "AM pm"},
        {"Mar", "Mar"},
    });
}

TEST_F(RenderDateInTokyo, RenderedValuesAreNotScannedForTokens) {
    // "May", "March", "AM", "PM" and the era names hold letters of later tokens.
    expectRendered(localTime(2024, 5, 1, 13), {{"mmmm pp", "May PM"}, {"mmm", "May"}});
    expectRendered(localTime(2024, 12, 1, 1), {{"mmmm", "December"}, {"pp", "AM"}});
    expectRendered(localTime(2019, 5, 1), {{"ggg gg g G", "令和 元 令 元 r 元 R 元"}});
}

TEST_F(RenderDateInTokyo, PercentSignsStandForThemselves) {
    expectRendered(localTime(2024, 3, 5), {
        {"100%", "100%"},
        {"%", "%"},
        {"%%", "%%"},
        {"%yyyy%", "%2024%"},
        {"%%mm", "%%03"},
        // the texts our placeholders are made of, typed literally
        {"%A %B %E %K %P %U", "%A %B %E %K %P %U"},
        {"yyyy%A", "2024%A"},
        {"%date%", "%date%"},  // a single d is no token
        {"%dd%", "%05%"},
    });
}

TEST_F(RenderDateInTokyo, TrailBytesNeverStartAToken) {
    // Each of these characters has an ASCII letter of a token as its trail byte:
    // ペ 83 79 'y', ノ 83 6D 'm', ヅ 83 64 'd', ォ 83 48 'H', パ 83 70 'p', ゴ 83 53 'S', ト 83 67 'g', エ 83 47 'G'.
    ASSERT_EQ(std::string("ペトエ"), "\x83\x79\x83\x67\x83\x47");
    expectRendered(localTime(2024, 3, 5, 14, 7, 9), {
        {"ペyyy", "ペ24y"},
        {"ノmmm", "ノMar"},
        {"ヅdd", "ヅ05"},
        {"ォHH", "ォ14"},
        {"パp", "パp"},
        {"ゴS", "ゴS"},
        {"ト", "ト"},
        {"エ", "エ"},
        {"トg", "トr6"},
        {"表示yyyy年", "表示2024年"},
    });
}

TEST_F(RenderDateInTokyo, WhiteSpaceIsTrimmed) {
    expectRendered(localTime(2024, 3, 5), {
        {"", ""}, {"   ", ""}, {" \t\r\n\v\f", ""},
        {"  yyyy/mm/dd \t", "2024/03/05"},
        {" yyyy  mm ", "2024  03"},
        {"\x81\x40yyyy", "\x81\x40" "2024"},  // an ideographic space is not ASCII white space
    });
}

TEST_F(RenderDateInTokyo, ResultOver127BytesIsEmpty) {
    const std::int64_t t = localTime(2024, 9, 5);
    EXPECT_EQ(renderDate(t, std::string(127, 'x')).size(), 127u);
    EXPECT_EQ(renderDate(t, std::string(128, 'x')), "");
    // the rendered length counts, not the format's: 15 x "September" is 135 bytes
    std::string months;
    for (int i = 0; i < 15; ++i) months += "mmmm";
    EXPECT_EQ(renderDate(t, months), "");
    // 31 four-digit years and 3 bytes are 127 bytes; one more byte is too many
    std::string years;
    for (int i = 0; i < 31; ++i) years += "yyyy";
    EXPECT_EQ(renderDate(t, years + "abc").size(), 127u);
    EXPECT_EQ(renderDate(t, years + "abcd"), "");
    // double-byte characters count two bytes each
    std::string kanji;
    for (int i = 0; i < 63; ++i) kanji += "年";
    EXPECT_EQ(renderDate(t, kanji + "x"), kanji + "x");
    EXPECT_EQ(renderDate(t, kanji + "年"), "");
    // white space trimmed away does not count
    EXPECT_EQ(renderDate(t, "  " + std::string(127, 'x') + "  ").size(), 127u);
}

// Any bytes, malformed code page 932 included (a lead byte before "%", a lead byte at the end):
// text without token letters comes out as it went in, and nothing is ever longer than the limit.
TEST_F(RenderDateInTokyo, ArbitraryBytesWithoutTokensAreCopied) {
    const std::string alphabet = "%%%AEKPU0 x\x81\x83\x95\xE0\xFC\x40\x5C\xA0\x80\xFD\x7F";
    std::mt19937 random(932);
    const std::int64_t t = localTime(2024, 3, 5);
    for (int round = 0; round < 2000; ++round) {
        std::string format(random() % 40, ' ');
        for (char& c : format) c = alphabet[random() % alphabet.size()];
        std::string trimmed = format;
        trimmed.erase(0, trimmed.find_first_not_of(' '));
        trimmed.erase(trimmed.find_last_not_of(' ') + 1);
        EXPECT_EQ(renderDate(t, format), trimmed) << ::testing::PrintToString(format);
    }
    const std::string tokens = "yyyymmmm%%ggg#dpp\x83";
    for (int round = 0; round < 2000; ++round) {
        std::string format(random() % 60, ' ');
        for (char& c : format) c = tokens[random() % tokens.size()];
        EXPECT_LE(renderDate(t, format).size(), kMaxDateTextBytes);
    }
}

TEST_F(RenderDateInTokyo, EraOfYearsBefore1926IsEmpty) {
    expectRendered(localTime(1925, 6, 1), {{"ggg年#m月", "年6月"}, {"[g][G]", "[][]"}});
}

TEST(RenderDate, EraBoundaryIsLocalMidnightInLosAngeles) {
    PinnedZone zone("America/Los_Angeles");
    expectRendered(localTime(2019, 4, 30, 23, 59, 59), {{"ggg年#m月#d日 HH:MM", "平成31年4月30日 23:59"}});
    expectRendered(localTime(2019, 5, 1), {{"ggg年#m月#d日 HH:MM", "令和 元年5月1日 00:00"}});
    expectRendered(0, {{"yyyy/mm/dd HH:MM g", "1969/12/31 16:00 s44"}});
}

TEST(DatePresets, ListOrderDefaultAndRendering) {
    PinnedZone zone("Asia/Tokyo");
    const auto presets = datePresets();
    ASSERT_EQ(presets.size(), 11u);
    EXPECT_EQ(presets.front(), defaultSettings(1, 0).dateFormat);
    const char* expected[] = {
        "2020/01/15", "20/01/15", "2020年1月15日", "15-Jan-20 09:05", "15-January-20 09:05 AM",
        "令和2年1月15日", "令2年1月15日", "r2.01.15", "R2.1.15", "09:05:07", "9時5分7秒",
    };
    const std::int64_t t = localTime(2020, 1, 15, 9, 5, 7);
    for (std::size_t i = 0; i < presets.size(); ++i) EXPECT_EQ(renderDate(t, presets[i]), expected[i]) << i;
}

TEST(DatePresets, HelpTextListsEveryTokenByGroup) {
    const std::string help = dateFormatHelpText();
    EXPECT_EQ(help.rfind("<年の書式>\r\nyyyy :西暦4桁\r\n", 0), 0u);
    EXPECT_NE(help.find("\r\n\r\n<月の書式>\r\nmm : 月2桁\r\n"), std::string::npos);
    EXPECT_NE(help.find("pp : 12時間表記のAMまたはPM\r\n\r\n<分の書式>"), std::string::npos);
    const std::string tail = "<秒の書式>\r\nSS : 秒2桁\r\n#S : 秒2桁(先行ゼロ削除)\r\n\r\n";
    ASSERT_GE(help.size(), tail.size());
    EXPECT_EQ(help.substr(help.size() - tail.size()), tail);
    for (const char* token : {"yyyy", "yy", "ggg", "gg", "g ", "G ", "mm", "#m", "mmmm", "mmm", "dd", "#d",
                              "HH", "#H", "hh", "#h", "pp", "MM", "#M", "SS", "#S"}) {
        EXPECT_NE(help.find(std::string("\n") + token), std::string::npos) << token;
    }
}

}  // namespace
}  // namespace quillmark
