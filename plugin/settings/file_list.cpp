/*
 * Helpers over the fixed fifty-slot file list that keep every read and write inside the slots.
 */
#include "settings/file_list.h"

#include <algorithm>
#include <climits>

namespace quillmark::settings {

std::span<const FileListEntry> validEntries(const FileList& list) {
    const int count = std::clamp(list.fileCount, 0, kMaxFileListEntries);
    return std::span<const FileListEntry>(list.entries.data(), static_cast<std::size_t>(count));
}

void replaceEntries(FileList& list, std::span<const FileListEntry> entries) {
    const std::size_t count = std::min(entries.size(), list.entries.size());
    std::copy_n(entries.begin(), count, list.entries.begin());
    list.fileCount = static_cast<int>(count);
}

int entryPageCount(const FileListEntry& entry) {
    long long value = 0;
    for (char c : entry.pageCount) {
        if (c < '0' || c > '9') break;
        // Clamping after each digit stops value from overflowing: "99999999999" stays at INT_MAX,
        // and "12a3" gives 12 because the loop stops at 'a'.
        value = std::min<long long>(value * 10 + (c - '0'), INT_MAX);
    }
    return static_cast<int>(value);
}

}  // namespace quillmark::settings
