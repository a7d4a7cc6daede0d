#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The date text of "%date%": a date format with its date, time and era tokens rendered.
namespace quillmark::compose {

// A rendered date text longer than this is dropped (rendered as the empty text).
inline constexpr std::size_t kMaxDateTextBytes = 127;

// Renders `format` for the point in time t (seconds since 1970-01-01 UTC) in local time.
// Tokens: yyyy yy mmmm mmm mm #m dd #d HH #H hh #h pp MM #M SS #S, and the era tokens
// ggg gg g G; everything else, "%" included, stands for itself. The format is trimmed of
// ASCII white space first; an empty format or a result over kMaxDateTextBytes gives "".
std::string renderDate(std::int64_t t, std::string_view format);

}  // namespace quillmark::compose
