/*
 * Tests how pages are grouped into runs of consecutive pages that share the same stored box and
 * rotation, and the five text cells a run shows. The cells are the first and last page counted
 * from 1, the width and height in millimetres with one decimal, and the rotation with a degree
 * sign. The helpers build host 16.16 fixed-point boxes from point values. runsOf feeds the pages
 * to one PageSizeRuns in order. It collects each run that addPage reports as ended, then the
 * still-open run from lastRun.
 */
#include "dialogs/page_size_group.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "support/plugin_layers.h"

namespace quillmark {
namespace {

// Scales points to 16.16 fixed point and rounds half away from zero, because the cast truncates
// toward zero: 595.1 gives 39000473.6, plus 0.5 is 39000474.1, which truncates to 39000474.
hostsdk::Fixed fixed(double points) { return static_cast<hostsdk::Fixed>(points * 65536.0 + (points < 0 ? -0.5 : 0.5)); }

// A box from the origin (left, bottom) of width by height points, as the host gives it.
hostsdk::FixedRect box(double width, double height, double left = 0, double bottom = 0) {
    // The second value is the upper edge (bottom plus height) and the fourth is the lower edge, so
    // box(595, 842) holds {0, 842, 595, 0} in fixed point.
    return {fixed(left), fixed(bottom + height), fixed(left + width), fixed(bottom)};
}

// The host's conversion: through double to the nearest float.
float toFloat(hostsdk::Fixed value) { return static_cast<float>(value / 65536.0); }

// rotation defaults to 0, so a page written only as {box(...)} is unrotated.
struct Page {
    hostsdk::FixedRect box;
    std::int16_t rotation = 0;
};

// Pages in order to the rows they make, each as "first-last" (from 1).
std::vector<std::string> runsOf(const std::vector<Page>& pages) {
    dialogs::PageSizeRuns runs;
    std::vector<std::string> rows;
    auto add = [&](const dialogs::PageSizeGroup& g) {
        rows.push_back(std::to_string(g.firstIndex + 1) + "-" + std::to_string(g.lastIndex + 1));
    };
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // addPage hands back the previous run only when this page breaks it; after the loop
        // lastRun supplies the run still open, and with no pages neither call adds a row.
        if (auto ended = runs.addPage(static_cast<int>(i), pages[i].box, pages[i].rotation)) add(*ended);
    }
    if (auto last = runs.lastRun()) add(*last);
    return rows;
}

TEST(PageSizeRuns, ConsecutivePagesOfEqualBoxAndRotationShareARow) {
    const Page a4{box(595, 842)};
    const Page letter{box(612, 792)};
    struct Case {
        const char* what;
        std::vector<Page> pages;
        std::vector<std::string> rows;
    };
    // Equality is exact on the stored fixed values and their order: moving the origin, or widening
    // by one 1/65536-point unit, splits a run, and equal sizes separated by another size are never
    // merged.
    const Case cases[] = {
        {"no pages", {}, {}},
        {"one page", {a4}, {"1-1"}},
        {"all alike", {a4, a4, a4, a4, a4}, {"1-5"}},
        {"equal sizes apart are not merged", {a4, a4, letter, a4}, {"1-2", "3-3", "4-4"}},
        {"rotation splits", {a4, {box(595, 842), 90}, {box(595, 842), 90}, a4}, {"1-1", "2-3", "4-4"}},
        {"same size, other origin", {a4, {box(595, 842, 10, 0)}, {box(595, 842, 10, 20)}}, {"1-1", "2-2", "3-3"}},
        {"a 1/65536 point difference", {a4, {{0, fixed(842), fixed(595) + 1, 0}}}, {"1-1", "2-2"}},
        {"a run at the end", {letter, a4, a4, a4}, {"1-1", "2-4"}},
    };
    // The case's description is printed with a failing comparison, so the failing case can be told
    // apart.
    for (const Case& c : cases) EXPECT_EQ(runsOf(c.pages), c.rows) << c.what;
}

// The run ended by page 3 shows its own box and rotation rather than those of the page that ended
// it: 595 points is 595 × 25.4 / 72 = 209.905 mm, shown as 209.9mm, and 842 points is 297.04 mm,
// shown as 297.0mm.
TEST(PageSizeRuns, AnEndedRunCarriesItsOwnBoxAndRotation) {
    dialogs::PageSizeRuns runs;
    EXPECT_FALSE(runs.lastRun());
    // The first two pages match, so neither call ends a run.
    EXPECT_FALSE(runs.addPage(0, box(595, 842), 270));
    EXPECT_FALSE(runs.addPage(1, box(595, 842), 270));
    const std::optional<dialogs::PageSizeGroup> ended = runs.addPage(2, box(612, 792), 0);
    ASSERT_TRUE(ended);
    EXPECT_EQ(dialogs::pageSizeGroupCells(*ended, toFloat), (std::array<std::string, 5>{"1", "2", "209.9mm", "297.0mm", "270°"}));
    ASSERT_TRUE(runs.lastRun());
    EXPECT_EQ(dialogs::pageSizeGroupCells(*runs.lastRun(), toFloat),
              (std::array<std::string, 5>{"3", "3", "215.9mm", "279.4mm", "0°"}));
}

// Width is right minus left and height is top minus bottom, each converted from points at 25.4/72
// mm and rounded to one decimal. 595.1 by 842.1 gives 209.94 and 297.07, shown as 209.9 and 297.1.
// A 1-point box gives 0.353, shown as 0.4. Reversed corners give a width of 0 − 100 = −100 points
// (−35.3 mm) and a height of 0 − 50 = −50 points (−17.6 mm).
TEST(PageSizeGroupCells, MillimetresWithOneDecimalFromTheStoredBox) {
    struct Case {
        hostsdk::FixedRect box;
        const char* width;
        const char* height;
    };
    const Case cases[] = {
        {box(595, 842), "209.9mm", "297.0mm"},
        {box(612, 792), "215.9mm", "279.4mm"},
        {box(842, 595), "297.0mm", "209.9mm"},
        {box(595.28, 841.89), "210.0mm", "297.0mm"},      // A4 to the hundredth of a point
        {box(595.1, 842.1), "209.9mm", "297.1mm"},        // 0.035 mm more than 595 by 842
        {box(595, 842, -300, -421), "209.9mm", "297.0mm"},  // a centred origin
        {box(1, 1), "0.4mm", "0.4mm"},
        {box(14400, 14400), "5080.0mm", "5080.0mm"},     // the largest page a PDF allows
        {{fixed(100), fixed(0), fixed(0), fixed(50)}, "-35.3mm", "-17.6mm"},  // reversed corners keep their sign
    };
    for (const Case& c : cases) {
        // The group {4, 6, box, 0} holds zero-based page indexes, so the first two cells read 5
        // and 7.
        const std::array<std::string, 5> cells = dialogs::pageSizeGroupCells({4, 6, c.box, 0}, toFloat);
        EXPECT_EQ(cells[0], "5");
        EXPECT_EQ(cells[1], "7");
        EXPECT_EQ(cells[2], c.width);
        EXPECT_EQ(cells[3], c.height);
    }
}

// Zero's expected text is written as escaped bytes and the others as literals. Negative angles and
// the smallest int16 are printed as they are, with no bringing into 0 to 359.
TEST(PageSizeGroupCells, RotationInDegreesWithTheDegreeSign) {
    EXPECT_EQ(dialogs::rotationText(0), "0\x81\x8B");
    for (const auto& [rotation, text] : std::vector<std::pair<std::int16_t, std::string>>{
             {90, "90°"}, {180, "180°"}, {270, "270°"}, {-90, "-90°"}, {-32768, "-32768°"}}) {
        EXPECT_EQ(dialogs::rotationText(rotation), text);
    }
}

}  // namespace
}  // namespace quillmark
