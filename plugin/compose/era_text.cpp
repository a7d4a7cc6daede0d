#include "compose/era_text.h"

#include <cstdio>

#include "win/sys/local_time.h"

namespace quillmark::compose {
namespace {

struct EraNames {
    const char* full;         // "ggg"
    const char* shortName;    // "gg"
    const char* latinLower;   // "g"
    const char* latinUpper;   // "G"
    bool twoDigitLatinYear;   // the Latin forms write the year with at least two digits
};

constexpr EraNames kReiwa{"令和", "令", "r", "R", false};
constexpr EraNames kHeisei{"平成", "平", "h", "H", true};
constexpr EraNames kShowa{"昭和", "昭", "s", "S", true};

constexpr int kFirstShowaYear = 1926;

// Eras begin at local midnight of their first day.
std::int64_t localMidnight(int year, int month, int day) {
    return win::sys::pointInTimeOf({year, month, day, 0, 0, 0});
}

std::string withYear(const char* name, int eraYear, bool twoDigits) {
    char year[16];
    std::snprintf(year, sizeof year, twoDigits ? "%02d" : "%d", eraYear);
    return std::string(name) + year;
}

std::string formatEra(std::string_view token, const EraNames& era, int eraYear, bool firstYearOfReiwa) {
    const char* name = nullptr;
    bool latin = false;
    if (token == "ggg") {
        name = era.full;
    } else if (token == "gg") {
        name = era.shortName;
    } else if (token == "g") {
        name = era.latinLower;
        latin = true;
    } else if (token == "G") {
        name = era.latinUpper;
        latin = true;
    } else {
        return {};
    }
    // The first year of the current era is written "元" after a space, in every form.
    if (firstYearOfReiwa) return std::string(name) + " 元";
    return withYear(name, eraYear, latin && era.twoDigitLatinYear);
}

}  // namespace

std::string eraText(std::string_view token, std::int64_t t) {
    const int year = win::sys::localDateTimeOf(t).year;
    if (t >= localMidnight(2019, 5, 1)) return formatEra(token, kReiwa, year - 2018, year == 2019);
    if (t >= localMidnight(1989, 1, 8)) return formatEra(token, kHeisei, year - 1988, false);
    if (year >= kFirstShowaYear) return formatEra(token, kShowa, year - 1925, false);
    return {};
}

}  // namespace quillmark::compose
