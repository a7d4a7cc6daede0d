#pragma once

#include <string>
#include <string_view>

#include "settings/number_style.h"

namespace quillmark::compose {

// The text of the number n in a number style.
std::string formatPageNumber(int n, settings::NumberStyle style);

// The same, with the style given by its display text; a text that names no style gives plain
// decimal digits.
std::string formatPageNumber(int n, std::string_view pageType);

}  // namespace quillmark::compose
