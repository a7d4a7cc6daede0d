/*
 * Checks eraText, which turns an instant into era text for the tokens ggg, gg, g and G, against
 * one table of local date-times read in two pinned time zones. expectEraTable pins a zone and
 * converts each row with localTime while that zone is pinned, so the era boundaries must fall at
 * local midnight in each zone. A further test keeps one instant fixed and changes the zone
 * instead.
 */
#include "compose/era_text.h"

#include <gtest/gtest.h>

#include "plugin/compose/support/local_time.h"
#include "support/pinned_zone.h"

namespace quillmark {
namespace {

using testing::localTime;
using testsupport::PinnedZone;

struct EraCase {
    int year, month, day, hour, minute, second;
    // In the table, year 1 of the latest era reads as a space and 元, h and s years pad to two
    // digits in g and G (h01, s05) while r years do not (r2), and every token is empty before
    // 1926.
    const char* ggg;
    const char* gg;
    const char* g;
    const char* G;
};

// Local dates and times around the era boundaries; the same table holds in every time zone.
const EraCase kEraCases[] = {
    {2020, 1, 15, 12, 0, 0, "令和2", "令2", "r2", "R2"},
    {2019, 5, 1, 0, 0, 0, "令和 元", "令 元", "r 元", "R 元"},
    {2019, 12, 31, 23, 59, 59, "令和 元", "令 元", "r 元", "R 元"},
    {2020, 1, 1, 0, 0, 0, "令和2", "令2", "r2", "R2"},
    {2029, 6, 1, 0, 0, 0, "令和11", "令11", "r11", "R11"},
    {3000, 12, 31, 23, 59, 59, "令和982", "令982", "r982", "R982"},
    {2019, 4, 30, 23, 59, 59, "平成31", "平31", "h31", "H31"},
    {1989, 1, 8, 0, 0, 0, "平成1", "平1", "h01", "H01"},
    {1998, 7, 1, 0, 0, 0, "平成10", "平10", "h10", "H10"},
    {1989, 1, 7, 23, 59, 59, "昭和64", "昭64", "s64", "S64"},
    {1989, 1, 1, 0, 0, 0, "昭和64", "昭64", "s64", "S64"},
    {1970, 1, 1, 0, 0, 0, "昭和45", "昭45", "s45", "S45"},
    {1926, 1, 1, 0, 0, 0, "昭和1", "昭1", "s01", "S01"},
    {1930, 3, 1, 0, 0, 0, "昭和5", "昭5", "s05", "S05"},
    {1925, 12, 31, 23, 59, 59, "", "", "", ""},
};

void expectEraTable(const char* zone) {
    PinnedZone pinned(zone);
    for (const EraCase& c : kEraCases) {
        // Computed after the zone is pinned, so one row names a different instant in each zone.
        const std::int64_t t = localTime(c.year, c.month, c.day, c.hour, c.minute, c.second);
        SCOPED_TRACE(::testing::Message() << zone << " " << c.year << "-" << c.month << "-" << c.day << " "
                                          << c.hour << ":" << c.minute << ":" << c.second);
        EXPECT_EQ(eraText("ggg", t), c.ggg);
        EXPECT_EQ(eraText("gg", t), c.gg);
        EXPECT_EQ(eraText("g", t), c.g);
        EXPECT_EQ(eraText("G", t), c.G);
    }
}

TEST(EraText, BoundariesAtLocalMidnightInTokyo) { expectEraTable("Asia/Tokyo"); }

TEST(EraText, BoundariesAtLocalMidnightInLosAngeles) { expectEraTable("America/Los_Angeles"); }

TEST(EraText, SameInstantFallsInDifferentErasByZone) {
    // The Tokyo pin lasts only while the lambda runs, leaving the instant of local midnight on
    // 2019-05-01 there for the blocks below.
    const std::int64_t reiwaStartTokyo = [] {
        PinnedZone pinned("Asia/Tokyo");
        return localTime(2019, 5, 1);
    }();
    {
        PinnedZone pinned("Asia/Tokyo");
        EXPECT_EQ(eraText("ggg", reiwaStartTokyo), "令和 元");
        EXPECT_EQ(eraText("ggg", reiwaStartTokyo - 1), "平成31");
    }
    {
        PinnedZone pinned("America/Los_Angeles");  // still 2019-04-30 there
        EXPECT_EQ(eraText("ggg", reiwaStartTokyo), "平成31");
        EXPECT_EQ(eraText("g", 0), "s44");  // the epoch is 1969-12-31 16:00 there
    }
}

TEST(EraText, OtherTokensGiveEmptyText) {
    PinnedZone pinned("Asia/Tokyo");
    // Only the four exact tokens give text; an empty token, four g's or a doubled G give nothing.
    for (const char* token : {"", "gggg", "GG", "x", "yyyy"}) EXPECT_EQ(eraText(token, 1700000000), "") << token;
}

}  // namespace
}  // namespace quillmark
