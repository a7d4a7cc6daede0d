#pragma once

#include <cstdint>

#include "win/sys/local_time.h"

namespace quillmark::testing {

// The point in time of a local date and time in the process's time zone (see PinnedZone).
inline std::int64_t localTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return win::sys::pointInTimeOf({year, month, day, hour, minute, second});
}

}  // namespace quillmark::testing
