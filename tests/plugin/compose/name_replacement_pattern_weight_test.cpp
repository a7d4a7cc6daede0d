/*
 * Checks patternWeight, which gives a regular expression a size figure from its atoms, groups and
 * counted repetitions, where a count multiplies the weight of what it repeats. The figure
 * saturates rather than wrapping, and malformed text still yields a small figure.
 */
#include "compose/name_replacement_pattern_weight.h"

#include <gtest/gtest.h>

#include <string>

namespace quillmark {
namespace {

TEST(NameReplacementPatternWeight, CountsAtomsGroupsAndRepetitions) {
    struct Case {
        std::string pattern;
        std::uint64_t weight;
    };
    // In these figures a capturing group adds 2 and a non-capturing one adds 1, so (a) is 3 and
    // (?:a) is 2.
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {R"(\.pdf$)", 5},
        {"[a-z]", 1},
        {R"([\]x])", 1},
        {"(a)", 3},
        {"(?:a)", 2},
        {"a|b", 3},
        {"a*", 3},
        {"a+?", 3},
        {"a{3}", 5},
        {"(?:a){3}", 8},
        {"a{2,5}", 7},
        {"a{2,}", 5},
        {"a{x}", 4},  // not a quantifier: four atoms
        {"(((.)))*", 9},
    };
    for (const Case& c : cases) EXPECT_EQ(patternWeight(c.pattern), c.weight) << c.pattern;
}

TEST(NameReplacementPatternWeight, NestedCountsMultiplyAndSaturate) {
    EXPECT_GE(patternWeight("(?:(){500}.)*"), 1000u);
    EXPECT_GE(patternWeight("(a{1000}){1000}"), 1000000u);
    const std::uint64_t huge = patternWeight("((((a{99999}){99999}){99999}){99999}){99999}");
    // Five nested counts of 99999 multiply to far more than 2^64, so a figure between 2^40 and
    // 2^50 shows that it saturated.
    EXPECT_GT(huge, std::uint64_t{1} << 40);
    EXPECT_LT(huge, std::uint64_t{1} << 50);  // no wrap-around
    EXPECT_GT(patternWeight("a{99999999999999999999999}"), std::uint64_t{1} << 40);
}

TEST(NameReplacementPatternWeight, MalformedPatternsGiveAFigureWithoutReadingBeyondTheText) {
    // Each of these ends inside an escape, a group, a class or a count.
    for (const char* pattern : {"(", ")", "[", "\\", "a{", "a{1,", "(?", "((", "))a(", "[\\"}) {
        EXPECT_LE(patternWeight(pattern), 10u) << pattern;
    }
}

}  // namespace
}  // namespace quillmark
