/*
 * Keeps the confirmed name replacement table. confirmRows copies dialog rows into its fixed
 * positions and clears the rebuild flag, while changeMode and markForRebuild set that flag, so the
 * dialog builds fresh rows the next time it opens. confirmedCount clamps the stored count for
 * indexing.
 */
#include "compose/name_replacement_table.h"

#include <algorithm>

namespace quillmark::compose {

std::string_view replacementModeText(ReplacementMode mode) {
    return mode == ReplacementMode::Path ? "%path% 置換" : "%fname% 置換";
}

ReplacementMode replacementModeFromIndex(int index) {
    return index == 0 ? ReplacementMode::FileName : ReplacementMode::Path;
}

void confirmRows(NameReplacementTable& table, std::span<const NameRow> rows) {
    // For example, 60 rows give a count of 51; rows 51 to 59 are dropped.
    const std::size_t count = std::min<std::size_t>(rows.size(), kMaxReplacementNames);
    for (std::size_t i = 0; i < count; ++i) {
        table.namesBefore[i] = rows[i].nameBefore;
        table.namesAfter[i] = rows[i].nameAfter;
    }
    table.count = static_cast<int>(count);
    table.needsRebuild = false;
}

void changeMode(NameReplacementTable& table, ReplacementMode mode) {
    table.mode = mode;
    table.needsRebuild = true;
}

void markForRebuild(NameReplacementTable& table) { table.needsRebuild = true; }

int confirmedCount(const NameReplacementTable& table) {
    // A count outside the range, such as -3 or 80, reads as 0 or 51.
    return std::clamp(table.count, 0, kMaxReplacementNames);
}

}  // namespace quillmark::compose
