/*
 * Checks that localDateTimeOf reads Unix seconds in the zone PinnedZone sets for each case and
 * that pointInTimeOf turns the result back into the same seconds; for example 1556636400 is 15:00
 * UTC, which Tokyo's nine-hour lead moves to midnight of the next day.
 */
#include "win/sys/local_time.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/pinned_zone.h"

namespace {

using testsupport::PinnedZone;

struct ZoneCase {
    const char* zone;
    std::int64_t time;
    win::sys::LocalDateTime expected;
};

TEST(LocalTime, FollowsTheProcessTimeZone) {
    const ZoneCase cases[] = {
        {"Asia/Tokyo", 1556636400, {2019, 5, 1, 0, 0, 0}},   // 2019-04-30 15:00 UTC
        {"UTC", 1556636400, {2019, 4, 30, 15, 0, 0}},
        {"America/New_York", 0, {1969, 12, 31, 19, 0, 0}},
    };
    for (const auto& c : cases) {
        PinnedZone zone(c.zone);
        auto local = win::sys::localDateTimeOf(c.time);
        EXPECT_EQ(local.year, c.expected.year) << c.zone;
        EXPECT_EQ(local.month, c.expected.month) << c.zone;
        EXPECT_EQ(local.day, c.expected.day) << c.zone;
        EXPECT_EQ(local.hour, c.expected.hour) << c.zone;
        EXPECT_EQ(win::sys::pointInTimeOf(local), c.time) << c.zone;
    }
}

}  // namespace
