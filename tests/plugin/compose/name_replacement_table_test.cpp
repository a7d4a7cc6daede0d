/*
 * Checks NameReplacementTable, a fixed store of 51 name positions with a confirmed count, a mode
 * and a rebuild flag. confirmRows copies up to 51 rows into it and clears the flag, leaving later
 * positions as they were. changeMode switches the mode and sets the flag without touching the
 * names, and confirmedCount clamps the count into the positions.
 */
#include "compose/name_replacement_table.h"

#include <gtest/gtest.h>

#include <vector>
#include "support/plugin_layers.h"

namespace quillmark {
namespace {

TEST(NameReplacementTable, ModeTextsAndListIndices) {
    EXPECT_EQ(compose::replacementModeText(compose::ReplacementMode::FileName), "%fname% 置換");
    EXPECT_EQ(compose::replacementModeText(compose::ReplacementMode::Path), "%path% 置換");
    // The enum values equal the list indices the modes are chosen by.
    EXPECT_EQ(static_cast<int>(compose::ReplacementMode::FileName), 0);
    EXPECT_EQ(static_cast<int>(compose::ReplacementMode::Path), 1);
    EXPECT_EQ(compose::replacementModeFromIndex(0), compose::ReplacementMode::FileName);
    EXPECT_EQ(compose::replacementModeFromIndex(1), compose::ReplacementMode::Path);
    EXPECT_EQ(compose::replacementModeFromIndex(-1), compose::ReplacementMode::Path);  // nothing selected reads as -1
}

TEST(NameReplacementTable, StartsEmptyAndAskingForRebuild) {
    const compose::NameReplacementTable table;
    EXPECT_EQ(table.mode, compose::ReplacementMode::FileName);
    EXPECT_EQ(table.count, 0);
    EXPECT_TRUE(table.needsRebuild);
    EXPECT_EQ(table.namesBefore.size(), 51u);
    EXPECT_EQ(table.namesAfter.size(), 51u);
}

TEST(NameReplacementTable, ConfirmingFewerRowsKeepsLaterPositions) {
    compose::NameReplacementTable table;
    // Rows are stored whether or not they are checked; all three count.
    compose::confirmRows(table, std::vector<compose::NameRow>{{"a.pdf", "A.pdf", false}, {"b.pdf", "B.pdf", true}, {"c.pdf", "C.pdf", false}});
    EXPECT_EQ(table.count, 3);
    EXPECT_FALSE(table.needsRebuild);

    compose::markForRebuild(table);
    // Confirming after markForRebuild clears the flag again.
    confirmRows(table, std::vector<compose::NameRow>{{"x.pdf", "X.pdf", false}});
    EXPECT_EQ(table.count, 1);
    EXPECT_FALSE(table.needsRebuild);
    EXPECT_EQ(table.namesBefore[0], "x.pdf");
    EXPECT_EQ(table.namesAfter[0], "X.pdf");
    // Positions from the new count on keep the texts of the longer table before.
    EXPECT_EQ(table.namesBefore[1], "b.pdf");
    EXPECT_EQ(table.namesAfter[2], "C.pdf");
}

TEST(NameReplacementTable, ConfirmTakesAtMostFiftyOneRows) {
    compose::NameReplacementTable table;
    // Rows past the 51st are dropped, and the row at index 50 is the last one stored.
    std::vector<compose::NameRow> rows(60, compose::NameRow{"n", "m", false});
    rows[50].nameAfter = "last kept";
    compose::confirmRows(table, rows);
    EXPECT_EQ(table.count, 51);
    EXPECT_EQ(table.namesAfter[50], "last kept");
}

TEST(NameReplacementTable, ChangeModeAsksForRebuildAndKeepsTheConfirmedNames) {
    compose::NameReplacementTable table;
    compose::confirmRows(table, std::vector<compose::NameRow>{{"a.pdf", "A.pdf", false}});
    compose::changeMode(table, compose::ReplacementMode::Path);
    EXPECT_EQ(table.mode, compose::ReplacementMode::Path);
    EXPECT_TRUE(table.needsRebuild);
    EXPECT_EQ(table.count, 1);
    EXPECT_EQ(table.namesAfter[0], "A.pdf");
}

TEST(NameReplacementTable, ConfirmedCountStaysWithinThePositions) {
    compose::NameReplacementTable table;
    table.count = 99;
    // 99 clamps to 51 and -3 to 0, so a count read through confirmedCount always lies within the
    // 51 positions.
    EXPECT_EQ(compose::confirmedCount(table), 51);
    table.count = -3;
    EXPECT_EQ(compose::confirmedCount(table), 0);
}

}  // namespace
}  // namespace quillmark
