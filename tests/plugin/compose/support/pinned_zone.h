#pragma once

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "win/sys/local_time.h"

namespace quillmark::testing {

// Pins the process's time zone for the lifetime of the object and restores it afterwards.
class PinnedZone {
public:
    explicit PinnedZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            hadZone_ = true;
            saved_ = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~PinnedZone() {
        if (hadZone_) setenv("TZ", saved_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    PinnedZone(const PinnedZone&) = delete;
    PinnedZone& operator=(const PinnedZone&) = delete;

private:
    bool hadZone_ = false;
    std::string saved_;
};

// The point in time of a local date and time in the pinned zone.
inline std::int64_t localTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return win::sys::pointInTimeOf({year, month, day, hour, minute, second});
}

}  // namespace quillmark::testing
