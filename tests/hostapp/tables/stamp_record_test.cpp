/*
 * Checks that StampRecord lists documents in the order they were first recorded, keeps every stamp
 * of a document in call order, and gives each page the text of its last stamp.
 */
#include "tables/stamp_record.h"

#include <gtest/gtest.h>

namespace hostapp::tables {
namespace {

TEST(StampRecord, KeepsEachDocumentsStampsInOrderAndTheLastTextOfAPage) {
    StampRecord record;
    record.record("/b.pdf", 1, "- 2 -", engine::Rect{10, 10, 40, 20});
    record.record("/a.pdf", 0, "I", engine::Rect{0, 0, 5, 10});
    record.record("/b.pdf", 0, "- 1 -", engine::Rect{10, 10, 40, 20});
    record.record("/b.pdf", 1, "second stamp", engine::Rect{10, 30, 90, 40});

    // /b.pdf was recorded first, so it stays first although /a.pdf sorts before it.
    EXPECT_EQ(record.documents(), (std::vector<std::string>{"/b.pdf", "/a.pdf"}));
    ASSERT_EQ(record.stampsOf("/b.pdf").size(), 3u);
    EXPECT_EQ(record.stampsOf("/b.pdf")[2].utf8Text, "second stamp");
    EXPECT_EQ(record.stampsOf("/b.pdf")[2].box, (engine::Rect{10, 30, 90, 40}));
    // Page 1 was stamped twice, so textByPage keeps "second stamp", the later text.
    EXPECT_EQ(record.textByPage("/b.pdf"), (std::map<int, std::string>{{0, "- 1 -"}, {1, "second stamp"}}));
    EXPECT_TRUE(record.hasPage("/a.pdf", 0));
    EXPECT_FALSE(record.hasPage("/a.pdf", 1));
    EXPECT_FALSE(record.hasPage("/c.pdf", 0));
    EXPECT_TRUE(record.stampsOf("/c.pdf").empty());

    // clear forgets every document, so pages known before report false afterwards.
    record.clear();
    EXPECT_TRUE(record.documents().empty());
    EXPECT_FALSE(record.hasPage("/b.pdf", 1));
}

}  // namespace
}  // namespace hostapp::tables
