/*
 * Keeps the string table as a compile-time array sorted by id and finds texts by binary search. A
 * static_assert stops the build if the table is unsorted or holds a duplicate id, because the
 * search relies on that order.
 */
#include "resources/string_table.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace quillmark::resources {
namespace {

struct StringEntry {
    int id;
    std::string_view text;
};

// Sorted by id (checked below); add an entry by inserting it at its place.
constexpr std::array kStrings{
    StringEntry{107, "アラビア数字　・・・　例) 1, 2, 3"},
    StringEntry{108, "ローマ数字（小文字）　・・・　例) i, ii, iii"},
    StringEntry{109, "ローマ数字（大文字）　・・・　例) I, II, III"},
    StringEntry{110, "開始ページ"},
    StringEntry{111, "終了ページ"},
    StringEntry{112, "高さ"},
    StringEntry{113, "幅"},
    StringEntry{114, "回転"},
    StringEntry{149, "3.1"},
    StringEntry{150, "\\Varnwell\\Quillmark"},
    StringEntry{151, "Quillmark.chm"},
    StringEntry{168, "アラビア数字　・・・　例) 01, 02, 03"},
    StringEntry{169, "アラビア数字　・・・　例) 001, 002, 003"},
    StringEntry{170, "アラビア数字　・・・　例) 0001, 0002, 0003"},
    StringEntry{171, "アラビア数字　・・・　例) 00001, 00002, 00003"},
    StringEntry{172, "アラビア数字　・・・　例) 000001, 000002, 000003"},
    StringEntry{177, "ファイル名置換前"},
    StringEntry{178, "ファイル名置換後"},
};

constexpr bool byId(const StringEntry& a, const StringEntry& b) { return a.id < b.id; }

constexpr bool idsStrictlyIncrease() {
    return std::adjacent_find(kStrings.begin(), kStrings.end(),
                              [](const StringEntry& a, const StringEntry& b) { return !byId(a, b); }) ==
           kStrings.end();
}
// lower_bound needs ascending ids, and with a duplicate id it would always find the first entry,
// so the second could never be reached.
static_assert(idsStrictlyIncrease(), "string table entries must be sorted by id without duplicates");

}  // namespace

std::string loadString(int id) {
    // The probe's text is ignored because byId compares ids only. For id 150 the search lands on
    // the entry for 150; for 160 it lands on 168, whose id differs, so the result is empty.
    auto found = std::lower_bound(kStrings.begin(), kStrings.end(), StringEntry{id, {}}, byId);
    if (found == kStrings.end() || found->id != id) return {};
    return std::string(found->text);
}

}  // namespace quillmark::resources
