/*
 * Checks that stamp::MmToPoint reads the number at the start of a text as millimetres and returns
 * points at 72 per 25.4 mm. A text with no finite leading number gives 0, and a leading ASCII
 * space is skipped.
 */
#include "stamp/placement.h"

#include <gtest/gtest.h>
#include "support/plugin_layers.h"

namespace quillmark {
namespace {

struct MmCase {
    const char* text;
    double points;
};

TEST(MmToPoint, ReadsTheLeadingDecimalNumberAsMillimetres) {
    // For example, 10 mm is 10 × 72 / 25.4 = 28.3464… points. "nan", "inf" and the overflowing
    // "1e999" count as no number.
    const MmCase cases[] = {
        {"10", 28.346456692913385},
        {"25.4", 72.0},
        {"15", 42.519685039370081},
        {"0", 0.0},
        {"0.01", 0.028346456692913385},
        {"12.5mm", 35.433070866141733},  // the number that starts the text counts
        {" 20", 56.692913385826778},
        {"", 0.0},
        {"abc", 0.0},
        {"nan", 0.0},
        {"inf", 0.0},
        {"1e999", 0.0},
        {"\x81\x40", 0.0},  // an ideographic space in code page 932
    };
    for (const MmCase& c : cases) {
        EXPECT_NEAR(stamp::MmToPoint(c.text), c.points, 1e-9) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace quillmark
