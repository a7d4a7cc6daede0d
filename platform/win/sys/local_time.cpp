/*
 * Converts between seconds since 1970 and local calendar fields with localtime_r and mktime, and
 * calls tzset each time so that a changed TZ applies.
 */
#include "win/sys/local_time.h"

#include <ctime>

namespace win::sys {

LocalDateTime localDateTimeOf(std::int64_t secondsSinceEpoch) {
    tzset();
    std::time_t time = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm parts{};
    // When localtime_r fails, the default LocalDateTime (1970-01-01 00:00:00) is answered.
    if (localtime_r(&time, &parts) == nullptr) return {};
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

std::int64_t pointInTimeOf(const LocalDateTime& local) {
    tzset();
    std::tm parts{};
    parts.tm_year = local.year - 1900;
    parts.tm_mon = local.month - 1;
    parts.tm_mday = local.day;
    parts.tm_hour = local.hour;
    parts.tm_min = local.minute;
    parts.tm_sec = local.second;
    // With -1, mktime decides for itself whether daylight saving applies.
    parts.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&parts));
}

std::int64_t currentPointInTime() { return static_cast<std::int64_t>(std::time(nullptr)); }

}  // namespace win::sys
