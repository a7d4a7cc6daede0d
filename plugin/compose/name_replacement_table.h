#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

// The confirmed name replacements by position: position 0 is the open document, position k the
// k-th file of the file list. One table lives as long as the host runs; the output expansion
// reads it, the name replacement dialog writes it.
namespace quillmark::compose {

// What the names are and which template value they replace.
enum class ReplacementMode {
    FileName = 0,  // file names, extension included; replace "%fname%"
    Path = 1,      // full paths; replace "%path%"
};

// The text the mode list shows for a mode.
std::string_view replacementModeText(ReplacementMode mode);

// The mode of an entry index of the mode list: 0 is FileName, any other index Path.
ReplacementMode replacementModeFromIndex(int index);

// The open document and the 50 files a file list holds at most.
inline constexpr int kMaxReplacementNames = 51;

struct NameReplacementTable {
    ReplacementMode mode = ReplacementMode::FileName;
    int count = 0;  // confirmed entries, 0 to 51
    std::array<std::string, kMaxReplacementNames> namesBefore;
    std::array<std::string, kMaxReplacementNames> namesAfter;
    bool needsRebuild = true;  // the dialog builds its rows afresh instead of showing the table
};

// One working row of the dialog.
struct NameRow {
    std::string nameBefore;
    std::string nameAfter;
    bool checked = false;

    bool operator==(const NameRow&) const = default;
};

// Writes the rows into the table by position. Positions from the new count on keep their
// old texts; rows beyond the table's 51 positions are not taken.
void confirmRows(NameReplacementTable& table, std::span<const NameRow> rows);

// A new mode invalidates the rows built for the old one at once; count and names stay.
void changeMode(NameReplacementTable& table, ReplacementMode mode);

// The names the table holds may no longer match the document or the file list.
void markForRebuild(NameReplacementTable& table);

// The count held within 0..51, for readers that index the positions.
int confirmedCount(const NameReplacementTable& table);

}  // namespace quillmark::compose
