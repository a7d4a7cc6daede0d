#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "compose/name_replacement_table.h"
#include "settings/file_list.h"

// The working rows of the name replacement dialog: where they come from and the edits that do
// not involve a pattern.
namespace quillmark::compose {

// The two names of a document that the output template can stamp.
struct DocumentNames {
    std::string fileName;  // last path component, extension included
    std::string filePath;  // full path

    bool operator==(const DocumentNames&) const = default;
};

// The part of a path after its last separator, or the whole path when it has none. A trail
// byte of a two-byte character is never taken for the separator.
std::string fileNameOfPath(std::string_view path);

// Fresh rows for the mode: the open document, then (with a file list in use) every listed file
// in list order. Each name after equals its name before; every row is unchecked.
std::vector<NameRow> buildRows(ReplacementMode mode, const DocumentNames& document, bool fileListInUse,
                               const settings::FileList& fileList);

// The confirmed table as rows: every confirmed position with a file list in use, else only
// position 0.
std::vector<NameRow> loadRows(const NameReplacementTable& table, bool fileListInUse);

// The rows the dialog opens with: built afresh in the table's mode when the table asks for it,
// else the confirmed table.
std::vector<NameRow> openRows(const NameReplacementTable& table, const DocumentNames& document,
                              bool fileListInUse, const settings::FileList& fileList);

// Every name after becomes the name before of its row, so that a further replacement works on
// the result of the last one. Every check mark is cleared.
std::vector<NameRow> promoteReplacedNames(std::vector<NameRow> rows);

// Sets the name after of one row by hand; an index outside the rows changes nothing.
std::vector<NameRow> setReplacedName(std::vector<NameRow> rows, int index, std::string_view text);

}  // namespace quillmark::compose
