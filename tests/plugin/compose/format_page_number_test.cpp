/*
 * Checks the lowercase Roman conversion and the page number text for every NumberStyle, reached
 * either by the enum or by the text numberStyleText gives for it, and both routes must agree.
 */
#include "compose/format_page_number.h"

#include <gtest/gtest.h>

#include <climits>

#include "compose/roman.h"
#include "support/plugin_layers.h"

namespace quillmark {
namespace {

TEST(ToRoman, SubtractiveNotationUpTo3999ThenDecimal) {
    const struct {
        int n;
        const char* expected;
    } cases[] = {
        {0, ""},          {1, "i"},       {3, "iii"},     {4, "iv"},      {5, "v"},          {9, "ix"},
        {14, "xiv"},      {40, "xl"},     {49, "xlix"},   {90, "xc"},     {400, "cd"},       {900, "cm"},
        {1994, "mcmxciv"}, {2024, "mmxxiv"}, {3888, "mmmdccclxxxviii"}, {3999, "mmmcmxcix"},
        {4000, "4000"},   {123456, "123456"}, {INT_MAX, "2147483647"}, {-5, "-5"},
    };
    // Zero gives empty text, while numbers above 3999 and negatives fall back to plain decimal,
    // INT_MAX included.
    for (const auto& c : cases) EXPECT_EQ(compose::toRoman(c.n), c.expected) << c.n;
}

TEST(FormatPageNumber, EveryStyle) {
    const struct {
        int n;
        settings::NumberStyle style;
        const char* expected;
    } cases[] = {
        {7, settings::NumberStyle::Arabic, "7"},
        {1234, settings::NumberStyle::Arabic, "1234"},
        {7, settings::NumberStyle::Arabic2, "07"},
        {100, settings::NumberStyle::Arabic2, "100"},
        {7, settings::NumberStyle::Arabic3, "007"},
        {1234, settings::NumberStyle::Arabic3, "1234"},
        {7, settings::NumberStyle::Arabic4, "0007"},
        {7, settings::NumberStyle::Arabic5, "00007"},
        {7, settings::NumberStyle::Arabic6, "000007"},
        {1234567, settings::NumberStyle::Arabic6, "1234567"},
        {14, settings::NumberStyle::RomanLower, "xiv"},
        {3999, settings::NumberStyle::RomanUpper, "MMMCMXCIX"},
        {4000, settings::NumberStyle::RomanUpper, "4000"},
        {4000, settings::NumberStyle::RomanLower, "4000"},
    };
    for (const auto& c : cases) {
        // Arabic2 to Arabic6 pad with zeros to a minimum width and never cut a longer number, so
        // 1234 in Arabic3 stays 1234; RomanUpper is toRoman in capitals with the same decimal
        // fallback past 3999.
        EXPECT_EQ(compose::formatPageNumber(c.n, c.style), c.expected) << c.n;
        EXPECT_EQ(compose::formatPageNumber(c.n, settings::numberStyleText(c.style)), c.expected) << c.n << " by text";
    }
}

TEST(FormatPageNumber, TextThatNamesNoStyleGivesPlainDecimal) {
    const std::string upper = settings::numberStyleText(settings::NumberStyle::RomanUpper);
    // The text must match a style text exactly: empty text, the enum's identifier, a trailing
    // space or a missing first byte all give plain decimal.
    for (const std::string& pageType : {std::string(), std::string("RomanUpper"), upper + " ", upper.substr(1)}) {
        EXPECT_EQ(compose::formatPageNumber(12, pageType), "12");
    }
}

}  // namespace
}  // namespace quillmark
