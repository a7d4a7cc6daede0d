#pragma once

#include <string_view>

#include "win/export.h"

// How combo boxes compare their item texts (code page 932 bytes). Windows compares with the
// user's locale, ignoring case; this stand-in folds the ASCII letters A to Z to lower case
// (never a trail byte of a two-byte character) and otherwise compares byte by byte. So
// "arial" and "Arial" are equal, "Arial" sorts before "Arial Black", and Japanese texts sort
// in code order rather than by their reading.
namespace win::ui {

// Negative, zero or positive as `a` sorts before, with or after `b`.
QMWIN_API int compareItemTexts(std::string_view a, std::string_view b);

// Whether `text` begins with `prefix`, letter case ignored as above.
QMWIN_API bool itemTextStartsWith(std::string_view text, std::string_view prefix);

}  // namespace win::ui
