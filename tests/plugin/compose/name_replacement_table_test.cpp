#include "compose/name_replacement_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillmark {
namespace {

TEST(NameReplacementTable, ModeTextsAndListIndices) {
    EXPECT_EQ(replacementModeText(ReplacementMode::FileName), "%fname% 置換");
    EXPECT_EQ(replacementModeText(ReplacementMode::Path), "%path% 置換");
    EXPECT_EQ(static_cast<int>(ReplacementMode::FileName), 0);
    EXPECT_EQ(static_cast<int>(ReplacementMode::Path), 1);
    EXPECT_EQ(replacementModeFromIndex(0), ReplacementMode::FileName);
    EXPECT_EQ(replacementModeFromIndex(1), ReplacementMode::Path);
    EXPECT_EQ(replacementModeFromIndex(-1), ReplacementMode::Path);  // nothing selected reads as -1
}

TEST(NameReplacementTable, StartsEmptyAndAskingForRebuild) {
    const NameReplacementTable table;
    EXPECT_EQ(table.mode, ReplacementMode::FileName);
    EXPECT_EQ(table.count, 0);
    EXPECT_TRUE(table.needsRebuild);
    EXPECT_EQ(table.namesBefore.size(), 51u);
    EXPECT_EQ(table.namesAfter.size(), 51u);
}

TEST(NameReplacementTable, ConfirmingFewerRowsKeepsLaterPositions) {
    NameReplacementTable table;
    confirmRows(table, std::vector<NameRow>{{"a.pdf", "A.pdf", false}, {"b.pdf", "B.pdf", true}, {"c.pdf", "C.pdf", false}});
    EXPECT_EQ(table.count, 3);
    EXPECT_FALSE(table.needsRebuild);

    markForRebuild(table);
    confirmRows(table, std::vector<NameRow>{{"x.pdf", "X.pdf", false}});
    EXPECT_EQ(table.count, 1);
    EXPECT_FALSE(table.needsRebuild);
    EXPECT_EQ(table.namesBefore[0], "x.pdf");
    EXPECT_EQ(table.namesAfter[0], "X.pdf");
    // Positions from the new count on keep the texts of the longer table before.
    EXPECT_EQ(table.namesBefore[1], "b.pdf");
    EXPECT_EQ(table.namesAfter[2], "C.pdf");
}

TEST(NameReplacementTable, ConfirmTakesAtMostFiftyOneRows) {
    NameReplacementTable table;
    std::vector<NameRow> rows(60, NameRow{"n", "m", false});
    rows[50].nameAfter = "last kept";
    confirmRows(table, rows);
    EXPECT_EQ(table.count, 51);
    EXPECT_EQ(table.namesAfter[50], "last kept");
}

TEST(NameReplacementTable, ChangeModeAsksForRebuildAndKeepsTheConfirmedNames) {
    NameReplacementTable table;
    confirmRows(table, std::vector<NameRow>{{"a.pdf", "A.pdf", false}});
    changeMode(table, ReplacementMode::Path);
    EXPECT_EQ(table.mode, ReplacementMode::Path);
    EXPECT_TRUE(table.needsRebuild);
    EXPECT_EQ(table.count, 1);
    EXPECT_EQ(table.namesAfter[0], "A.pdf");
}

TEST(NameReplacementTable, ConfirmedCountStaysWithinThePositions) {
    NameReplacementTable table;
    table.count = 99;
    EXPECT_EQ(confirmedCount(table), 51);
    table.count = -3;
    EXPECT_EQ(confirmedCount(table), 0);
}

}  // namespace
}  // namespace quillmark
