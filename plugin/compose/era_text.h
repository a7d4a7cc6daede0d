#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Japanese era names of a point in time, as the era tokens of a date format render them.
namespace quillmark::compose {

// The text of the era token "ggg" (full name), "gg" (one-character name), "g" (lower-case Latin
// initial) or "G" (upper-case Latin initial) with the era year, for the point in time t (seconds
// since 1970-01-01 UTC) in local time. Empty for years before 1926 and for any other token.
std::string eraText(std::string_view token, std::int64_t t);

}  // namespace quillmark::compose
