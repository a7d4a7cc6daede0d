#pragma once

#include <array>
#include <span>
#include <string>

// The further PDF files a numbering run processes after the open document, in numbering order.
// One list lives as long as the plug-in is loaded; the file list dialog is its only writer.
namespace quillmark::settings {

inline constexpr int kMaxFileListEntries = 50;

// One listed file, as the file list dialog shows it in its three columns.
struct FileListEntry {
    std::string path;       // full path, code page 932
    std::string pageCount;  // decimal, counted when the file was added
    std::string sizeKB;     // decimal, the size in bytes divided by 1024 and truncated
};

struct FileList {
    int fileCount = 0;  // the first fileCount slots are valid; later slots keep old texts
    std::array<FileListEntry, kMaxFileListEntries> entries;
};

// The valid entries in list order. A count outside 0..50 is taken as its nearest bound, so a
// reader never leaves the slots.
std::span<const FileListEntry> validEntries(const FileList& list);

// The confirmation of the file list dialog: replaces the count and the first entries as a whole.
// Entries beyond the 50 slots are not taken.
void replaceEntries(FileList& list, std::span<const FileListEntry> entries);

// The recorded page count as a whole number: the leading decimal digits, 0 when there are none,
// held at the largest int when the digits say more.
int entryPageCount(const FileListEntry& entry);

}  // namespace quillmark::settings
