/*
 * Picks the names to stamp for a document: its own names unless replacement is on and the table
 * confirms its position, and then one name comes from the table.
 */
#include "compose/name_replacement_lookup.h"

namespace quillmark::compose {

DocumentNames namesToStamp(const DocumentNames& own, int position, bool replaceNames,
                           const NameReplacementTable& table) {
    // The clamped count keeps the index within namesAfter.
    const int count = confirmedCount(table);
    if (!replaceNames || count == 0 || position < 0 || position >= count) return own;
    DocumentNames names = own;
    std::string& replaced = table.mode == ReplacementMode::Path ? names.filePath : names.fileName;
    replaced = table.namesAfter[position];
    return names;
}

}  // namespace quillmark::compose
