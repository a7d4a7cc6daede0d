/*
 * Turns a page number into text in a number style. The Roman styles go through toRoman, the
 * upper-case one with its ASCII letters raised, and every other style gives decimal digits
 * zero-padded to that style's minimum width. The text overload first looks up the style by its
 * display text.
 */
#include "compose/format_page_number.h"

#include <cstddef>

#include "compose/roman.h"

namespace quillmark::compose {
namespace {

std::size_t minimumDigits(settings::NumberStyle style) {
    switch (style) {
        case settings::NumberStyle::Arabic2: return 2;
        case settings::NumberStyle::Arabic3: return 3;
        case settings::NumberStyle::Arabic4: return 4;
        case settings::NumberStyle::Arabic5: return 5;
        case settings::NumberStyle::Arabic6: return 6;
        // Plain Arabic and any style not listed get no padding, since a width of 0 is never longer
        // than the digits.
        default: return 0;
    }
}

std::string toUpperAscii(std::string text) {
    for (char& c : text) {
        // Only the bytes a to z change; every other byte is kept as it is.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// Decimal digits filled on the left with zeros; a longer number keeps all its digits.
std::string zeroPadded(int n, std::size_t width) {
    std::string digits = std::to_string(n);
    // Negative numbers are not padded: 7 with width 3 gives "007", but -5 stays "-5".
    if (digits.size() < width && n >= 0) digits.insert(0, width - digits.size(), '0');
    return digits;
}

}  // namespace

std::string formatPageNumber(int n, settings::NumberStyle style) {
    switch (style) {
        case settings::NumberStyle::RomanLower: return toRoman(n);
        case settings::NumberStyle::RomanUpper: return toUpperAscii(toRoman(n));
        default: return zeroPadded(n, minimumDigits(style));
    }
}

std::string formatPageNumber(int n, std::string_view pageType) {
    // For example, an unknown text with 42 gives "42".
    return formatPageNumber(n, settings::numberStyleFromText(pageType).value_or(settings::NumberStyle::Arabic));
}

}  // namespace quillmark::compose
