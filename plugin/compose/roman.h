#pragma once

#include <string>

namespace quillmark::compose {

// Roman numeral of n in lower case ("mcmxciv"); zero gives the empty text. Numbers above 3999
// (and negative numbers, which have no numeral) are written in decimal digits.
std::string toRoman(int n);

}  // namespace quillmark::compose
