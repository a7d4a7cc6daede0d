/*
 * Tests how stamped page texts become page labels: labelShowing splits a text into a prefix and a
 * trailing number with style 'D' for decimal, 'R' or 'r' for upper or lower roman, or keeps the
 * whole text as a prefix with style 0 and start 1 when no number qualifies. labelsFollowingStamps
 * turns the stamped texts of some pages into labels and leaves the other pages' existing labels as
 * they were.
 */
#include "engine/page_labels.h"

#include <gtest/gtest.h>

namespace hostapp::engine {
namespace {

TEST(PageLabels, AStampedTextIsAPrefixAndANumberWhereItEndsInOne) {
    struct Case {
        const char* text;
        PageLabel label;
    };
    // A roman numeral counts only when it is not joined to a letter before it, so "TAXI" and
    // "MIXED" stay text while "- MCMXCIX" yields 1999.
    const Case cases[] = {
        {"7", {"", 'D', 7}},
        {"Page 12", {"Page ", 'D', 12}},
        {"ABC123", {"ABC", 'D', 123}},
        {"VII", {"", 'R', 7}},
        {"xiv", {"", 'r', 14}},
        {"- MCMXCIX", {"- ", 'R', 1999}},
        {"第4", {"第", 'D', 4}},
        // Zero-padded numbers, letters that merely look roman, and text after the number: the text alone.
        {"ABC000123", {"ABC000123", 0, 1}},
        {"0", {"0", 0, 1}},
        {"IIII", {"IIII", 0, 1}},
        {"MIXED", {"MIXED", 0, 1}},
        {"TAXI", {"TAXI", 0, 1}},
        {"- 3 -", {"- 3 -", 0, 1}},
        {"report.pdf", {"report.pdf", 0, 1}},
        {"", {"", 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(labelShowing(c.text), c.label);
    }
}

TEST(PageLabels, StampedPagesFormRangesAndTheOthersKeepTheirLabels) {
    const std::vector<PageLabel> decimal = {{"", 'D', 1}, {"", 'D', 2}, {"", 'D', 3}, {"", 'D', 4}};
    struct Case {
        const char* name;
        std::map<int, std::string> stamped;
        std::vector<PageLabel> labels;
    };
    // Only consecutive pages with numbers that rise by one form a run; "1 / 4" through "4 / 4" all
    // end in 4 and X1 and X3 are not on neighbouring pages, so each keeps its whole text.
    const Case cases[] = {
        {"roman run", {{0, "I"}, {1, "II"}, {2, "III"}, {3, "IV"}},
         {{"", 'R', 1}, {"", 'R', 2}, {"", 'R', 3}, {"", 'R', 4}}},
        {"prefixed run from the second page", {{1, "A-5"}, {2, "A-6"}, {3, "A-7"}},
         {{"", 'D', 1}, {"A-", 'D', 5}, {"A-", 'D', 6}, {"A-", 'D', 7}}},
        {"with the total", {{0, "1 / 4"}, {1, "2 / 4"}, {2, "3 / 4"}, {3, "4 / 4"}},
         {{"1 / 4", 0, 1}, {"2 / 4", 0, 1}, {"3 / 4", 0, 1}, {"4 / 4", 0, 1}}},
        {"odd pages only", {{0, "X1"}, {2, "X3"}},
         {{"X1", 0, 1}, {"", 'D', 2}, {"X3", 0, 1}, {"", 'D', 4}}},
        {"a single number that continues the next page's", {{2, "3"}}, decimal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(labelsFollowingStamps(decimal, c.stamped), c.labels);
    }
}

}  // namespace
}  // namespace hostapp::engine
