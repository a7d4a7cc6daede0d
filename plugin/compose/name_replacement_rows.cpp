/*
 * Produces and edits the working rows of the name replacement dialog. openRows chooses between
 * buildRows, which makes fresh rows from the document and the valid file list entries in the
 * table's mode, and loadRows, which copies the confirmed table. The edits take the rows by value
 * and return the changed copy. File names are cut from paths with a CP932-aware search.
 */
#include "compose/name_replacement_rows.h"

#include "resources/path_separator.h"
#include "win/sys/cp932.h"

namespace quillmark::compose {

using namespace quillmark::resources;

namespace {

NameRow freshRow(std::string name) {
    NameRow row;
    // The copy has to come before the move, because after the move the name would be left in a
    // moved-from state.
    row.nameAfter = name;
    row.nameBefore = std::move(name);
    return row;
}

std::string listedName(ReplacementMode mode, const settings::FileListEntry& entry) {
    // In Path mode the row shows the listed path itself.
    return mode == ReplacementMode::FileName ? fileNameOfPath(entry.path) : entry.path;
}

}  // namespace

std::string fileNameOfPath(std::string_view path) {
    const std::size_t separator = win::sys::cp932FindLastChar(path, kPathSeparator);
    if (separator == std::string_view::npos) return std::string(path);
    // A path that ends in the separator gives an empty name.
    return std::string(path.substr(separator + 1));
}

std::vector<NameRow> buildRows(ReplacementMode mode, const DocumentNames& document, bool fileListInUse,
                               const settings::FileList& fileList) {
    std::vector<NameRow> rows;
    rows.push_back(freshRow(mode == ReplacementMode::FileName ? document.fileName : document.filePath));
    if (fileListInUse) {
        for (const settings::FileListEntry& entry : validEntries(fileList)) rows.push_back(freshRow(listedName(mode, entry)));
    }
    return rows;
}

std::vector<NameRow> loadRows(const NameReplacementTable& table, bool fileListInUse) {
    // Without a file list only position 0 is loaded, however many positions the table confirms.
    const int count = fileListInUse ? confirmedCount(table) : 1;
    std::vector<NameRow> rows;
    // Loaded rows always start unchecked.
    for (int i = 0; i < count; ++i) rows.push_back(NameRow{table.namesBefore[i], table.namesAfter[i], false});
    return rows;
}

std::vector<NameRow> openRows(const NameReplacementTable& table, const DocumentNames& document,
                              bool fileListInUse, const settings::FileList& fileList) {
    if (table.needsRebuild) return buildRows(table.mode, document, fileListInUse, fileList);
    return loadRows(table, fileListInUse);
}

std::vector<NameRow> promoteReplacedNames(std::vector<NameRow> rows) {
    for (NameRow& row : rows) {
        row.nameBefore = row.nameAfter;
        row.checked = false;
    }
    return rows;
}

std::vector<NameRow> setReplacedName(std::vector<NameRow> rows, int index, std::string_view text) {
    // The index is checked for being negative before the cast, so -1 cannot turn into a huge size.
    if (index >= 0 && static_cast<std::size_t>(index) < rows.size()) rows[index].nameAfter = std::string(text);
    return rows;
}

}  // namespace quillmark::compose
