#pragma once

#include "compose/name_replacement_rows.h"
#include "compose/name_replacement_table.h"

// Which file name and path the output template stamps for a document once the confirmed name
// replacements are taken into account.
namespace quillmark::compose {

// The names to stamp for the document at `position` (0 the open document, k the k-th file of the
// file list), given the document's own names. The table takes effect only with the replacement
// option on and at least one confirmed entry; then the name after at that position replaces the
// value the table's mode selects (the path for Path, the file name otherwise) and the other value
// stays the document's own. A position the table has not confirmed (the file list grew since)
// keeps the document's own names, so an empty or another file's name is never stamped.
DocumentNames namesToStamp(const DocumentNames& own, int position, bool replaceNames,
                           const NameReplacementTable& table);

}  // namespace quillmark::compose
