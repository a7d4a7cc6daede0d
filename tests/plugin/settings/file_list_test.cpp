/*
 * Tests FileList, a fixed table of fifty entry slots with a count of how many are in use.
 * replaceEntries overwrites the leading slots and sets the count. validEntries returns only the
 * counted prefix, with the count clamped to the table, and entryPageCount turns an entry's page
 * text into a number.
 */
#include "settings/file_list.h"

#include <gtest/gtest.h>

#include <vector>
#include "support/plugin_layers.h"

namespace quillmark {
namespace {

TEST(FileList, StartsEmptyWithFiftySlots) {
    const settings::FileList list;
    EXPECT_EQ(list.fileCount, 0);
    EXPECT_EQ(list.entries.size(), 50u);
    EXPECT_TRUE(settings::validEntries(list).empty());
}

TEST(FileList, ReplacingEntriesKeepsOldTextsBeyondTheCountUnread) {
    settings::FileList list;
    // Three entries and then one: the count drops to 1, but slots 1 and 2 are not cleared.
    settings::replaceEntries(list, std::vector<settings::FileListEntry>{{"/a.pdf", "3", "1"}, {"/b.pdf", "7", "0"}, {"/c.pdf", "1", "2"}});
    replaceEntries(list, std::vector<settings::FileListEntry>{{"/z.pdf", "2", "5"}});
    ASSERT_EQ(settings::validEntries(list).size(), 1u);
    EXPECT_EQ(settings::validEntries(list)[0].path, "/z.pdf");
    EXPECT_EQ(list.entries[1].path, "/b.pdf");  // old slot, not part of the list
}

TEST(FileList, AtMostFiftyEntriesAreKeptAndAnOutOfRangeCountIsBounded) {
    settings::FileList list;
    // Sixty entries are offered; only the first fifty fit, so the count stops at 50.
    settings::replaceEntries(list, std::vector<settings::FileListEntry>(60, settings::FileListEntry{"/x.pdf", "1", "1"}));
    EXPECT_EQ(list.fileCount, 50);
    // A count set by hand past the table is read as 50, and a negative one as 0.
    list.fileCount = 75;
    EXPECT_EQ(settings::validEntries(list).size(), 50u);
    list.fileCount = -1;
    EXPECT_TRUE(settings::validEntries(list).empty());
}

TEST(FileList, PageCountIsTheLeadingDecimalDigits) {
    // Digits are read up to the first non-digit, so "7x" gives 7 and "x7" gives 0; a value past
    // the int range saturates at 2147483647.
    const std::pair<const char*, int> cases[] = {
        {"12", 12}, {"0", 0}, {"", 0}, {"7x", 7}, {"x7", 0}, {"99999999999999", 2147483647},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(settings::entryPageCount(settings::FileListEntry{"/a.pdf", text, "0"}), expected) << text;
    }
}

}  // namespace
}  // namespace quillmark
