/*
 * Checks StampedTexts, which groups stamps by document path in first-recorded order, keeps each
 * document's stamps in call order, and answers per-document questions through the StampedDocument
 * that find returns.
 */
#include "tables/stamped_texts.h"

#include <gtest/gtest.h>

namespace hostapp::tables {
namespace {

TEST(StampedTexts, KeepsEachDocumentsStampsInOrderAndTheLastTextOfAPage) {
    StampedTexts record;
    record.record("/b.pdf", 3, {1, "- 2 -", engine::Rect{10, 10, 40, 20}});
    record.record("/a.pdf", 1, {0, "I", engine::Rect{0, 0, 5, 10}});
    record.record("/b.pdf", 3, {0, "- 1 -", engine::Rect{10, 10, 40, 20}});
    record.record("/b.pdf", 3, {1, "second stamp", engine::Rect{10, 30, 90, 40}});

    ASSERT_EQ(record.documents().size(), 2u);
    EXPECT_EQ(record.documents()[0].path, "/b.pdf");
    EXPECT_EQ(record.documents()[1].path, "/a.pdf");
    // find returns null for a path never recorded, so each result is checked before use.
    const StampedDocument* b = record.find("/b.pdf");
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->stamps.size(), 3u);
    EXPECT_EQ(b->stamps[2].text, "second stamp");
    EXPECT_EQ(b->stamps[2].box, (engine::Rect{10, 30, 90, 40}));
    // pagesStamped counts distinct page indexes, 0 and 1 here, not the 3 passed with each record
    // or the three stamps.
    EXPECT_EQ(b->pagesStamped(), 2);
    // The later of the two stamps on page 1 gives that page's text.
    EXPECT_EQ(b->textByPage(), (std::map<int, std::string>{{0, "- 1 -"}, {1, "second stamp"}}));
    const StampedDocument* a = record.find("/a.pdf");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->hasPage(0));
    EXPECT_FALSE(a->hasPage(1));
    EXPECT_EQ(record.find("/c.pdf"), nullptr);

    // After clear, find no longer knows a path it returned before.
    record.clear();
    EXPECT_TRUE(record.documents().empty());
    EXPECT_EQ(record.find("/b.pdf"), nullptr);
}

}  // namespace
}  // namespace hostapp::tables
