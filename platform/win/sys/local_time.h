#pragma once

#include <cstdint>

#include "win/export.h"

// Calendar time in the process's time zone (TZ is honoured, so tests can pin it).
namespace win::sys {

struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    int hour = 0;   // 0 to 23
    int minute = 0;
    int second = 0;
};

// The local calendar date and time of a point in time given in seconds since 1970-01-01 UTC.
QMWIN_API LocalDateTime localDateTimeOf(std::int64_t secondsSinceEpoch);

// The point in time of a local calendar date and time (the inverse of localDateTimeOf).
QMWIN_API std::int64_t pointInTimeOf(const LocalDateTime& local);

// The current point in time, whole seconds since 1970-01-01 UTC.
QMWIN_API std::int64_t currentPointInTime();

}  // namespace win::sys
