/*
 * Builds a lower-case Roman numeral by looking up each decimal digit in a table for its place and
 * joining thousands, hundreds, tens and units in that order.
 */
#include "compose/roman.h"

#include <array>
#include <string_view>

namespace quillmark::compose {
namespace {

using Digits = std::array<std::string_view, 10>;

constexpr std::array<std::string_view, 4> kThousands{"", "m", "mm", "mmm"};
constexpr Digits kHundreds{"", "c", "cc", "ccc", "cd", "d", "dc", "dcc", "dccc", "cm"};
constexpr Digits kTens{"", "x", "xx", "xxx", "xl", "l", "lx", "lxx", "lxxx", "xc"};
constexpr Digits kUnits{"", "i", "ii", "iii", "iv", "v", "vi", "vii", "viii", "ix"};

constexpr int kLargestNumeral = 3999;

}  // namespace

std::string toRoman(int n) {
    // Keeps n / 1000 within 0 to 3, the index range of kThousands. For 1994 the tables give "m",
    // "cm", "xc" and "iv".
    if (n > kLargestNumeral || n < 0) return std::to_string(n);
    std::string numeral;
    numeral += kThousands[n / 1000];
    numeral += kHundreds[n / 100 % 10];
    numeral += kTens[n / 10 % 10];
    numeral += kUnits[n % 10];
    return numeral;
}

}  // namespace quillmark::compose
