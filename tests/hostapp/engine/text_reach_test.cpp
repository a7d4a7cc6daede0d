#include "engine/text_reach.h"

#include <gtest/gtest.h>

namespace hostapp::engine {
namespace {

// A page of many lines keeps a handful of boxes that still hold every line, and its margins free.
TEST(TextReach, ManyBoxesMergeIntoFewThatHoldThemAll) {
    TextReach reach;
    for (int line = 0; line < 200; ++line) {
        reach.add(Rect{50, 700.0 - 2 * line, 545, 712.0 - 2 * line});
    }
    reach.add(Rect{280, 800, 320, 812});  // a running head
    EXPECT_LE(reach.boxes().size(), TextReach::kMaxBoxes);
    for (int line = 0; line < 200; ++line) {
        EXPECT_TRUE(reach.meets(Rect{100, 705.0 - 2 * line, 101, 706.0 - 2 * line}));
    }
    EXPECT_TRUE(reach.meets(Rect{290, 805, 300, 806}));
    EXPECT_FALSE(reach.meets(Rect{250, 20, 350, 40}));   // the footer
    EXPECT_FALSE(reach.meets(Rect{250, 760, 350, 780}));  // between the head and the body
}

TEST(TextReach, EdgesTouchingMeetAndAnywhereMeetsEverything) {
    TextReach reach;
    reach.add(Rect{0, 0, 10, 10});
    const struct {
        Rect area;
        bool meets;
    } cases[] = {{{10, 10, 20, 20}, true}, {{10.01, 0, 20, 10}, false}, {{-5, -5, 0, 0}, true}, {{0, 10.5, 10, 11}, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(reach.meets(c.area), c.meets);
    }
    reach.add(Rect{0, 0, 1.0 / 0.0, 1});
    EXPECT_TRUE(reach.anywhere());
    EXPECT_TRUE(reach.meets(Rect{500, 500, 501, 501}));
}

}  // namespace
}  // namespace hostapp::engine
