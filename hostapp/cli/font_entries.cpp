/*
 * Reads the dialog's font list into FontEntry values, then picks one entry either by a name the
 * user gave or by a fixed preference list of Japanese fonts. Both lookups return a copy of the
 * first matching entry in list order within each pass, and pass order decides which rule wins.
 */
#include "cli/font_entries.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "win/ui/dialog_model.h"

namespace hostapp::cli {
namespace {

// Sizes are compared first; each char goes through unsigned char because tolower takes only values
// representable as unsigned char, and code page 932 bytes are negative as plain char.
bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Copy of the first entry satisfying `match`, or nullopt.
template <class Match>
std::optional<FontEntry> firstWhere(const std::vector<FontEntry>& entries, Match match) {
    const auto found = std::find_if(entries.begin(), entries.end(), match);
    return found == entries.end() ? std::nullopt : std::optional<FontEntry>(*found);
}

}  // namespace

std::vector<FontEntry> readFontEntries(const win::ui::DialogModel& dialog, int fontListId) {
    std::vector<FontEntry> entries;
    // Items are read by position 0..count-1, and entry.index keeps that position.
    const int count = dialog.itemCount(fontListId);
    for (int i = 0; i < count; ++i) {
        FontEntry entry;
        entry.index = i;
        entry.displayName = dialog.stringAt(fontListId, i);
        // The list keeps, as each item's data, the address of its own copy of the font name
        // (a std::string of the plug-in, which lives in this process and this C++ library).
        if (const auto data = dialog.itemData(fontListId, i); data != 0) {
            // An item whose data is 0 keeps an empty fontName.
            entry.fontName = *reinterpret_cast<const std::string*>(data);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Four passes, each over the whole list: an exact match anywhere beats a case-folded one. Example:
// entry 0 shows "IPAGOTHIC", entry 1 has font name "IPAGothic"; the name "IPAGothic" finds entry 1
// in the second pass.
std::optional<FontEntry> findFontEntry(const std::vector<FontEntry>& entries, const std::string& name) {
    if (auto e = firstWhere(entries, [&](const FontEntry& f) { return f.displayName == name; })) return e;
    if (auto e = firstWhere(entries, [&](const FontEntry& f) { return f.fontName == name; })) return e;
    if (auto e = firstWhere(entries, [&](const FontEntry& f) { return equalIgnoringAsciiCase(f.displayName, name); })) {
        return e;
    }
    return firstWhere(entries, [&](const FontEntry& f) { return equalIgnoringAsciiCase(f.fontName, name); });
}

std::optional<FontEntry> defaultJapaneseFont(const std::vector<FontEntry>& entries) {
    // The loop runs over names, not entries, so the earliest name in this array that any entry has
    // wins, wherever that entry sits in the list.
    static const char* const kExact[] = {"IPAexGothic",           "IPAGothic",          "NotoSansCJKjp-Regular",
                                         "NotoSansJP-Regular",    "NotoSerifCJKjp-Regular", "IPAexMincho",
                                         "IPAMincho",             "NotoSansMonoCJKjp-Regular"};
    for (const char* name : kExact) {
        if (auto e = firstWhere(entries, [&](const FontEntry& f) { return f.fontName == name; })) return e;
    }
    // Prefixes are tried only when no exact name matched; rfind(prefix, 0) == 0 tests that
    // fontName starts with the prefix.
    static const char* const kPrefixes[] = {"NotoSansCJKjp-", "NotoSansJP-", "NotoSerifCJKjp-", "NotoSerifJP-",
                                            "NotoSansMonoCJKjp-"};
    for (const char* prefix : kPrefixes) {
        if (auto e = firstWhere(entries, [&](const FontEntry& f) { return f.fontName.rfind(prefix, 0) == 0; })) {
            return e;
        }
    }
    // No installed entry matched any name or prefix.
    return std::nullopt;
}

}  // namespace hostapp::cli
