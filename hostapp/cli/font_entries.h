#pragma once

#include <optional>
#include <string>
#include <vector>

namespace win::ui {
class DialogModel;
}

// The entries of the page numbering dialog's font list as the user sees them: the display
// name of each item and the font's own name that the item carries.
namespace hostapp::cli {

struct FontEntry {
    int index = 0;            // position in the list
    std::string displayName;  // code page 932, as shown
    std::string fontName;     // code page 932
};

std::vector<FontEntry> readFontEntries(const win::ui::DialogModel& dialog, int fontListId);

// The entry a --font value names: a display name or a font name, exactly, else with ASCII
// letter case ignored; display names first.
std::optional<FontEntry> findFontEntry(const std::vector<FontEntry>& entries, const std::string& cp932Name);

// An installed font that shows Japanese, in order of preference (IPAex, IPA, Noto CJK JP).
std::optional<FontEntry> defaultJapaneseFont(const std::vector<FontEntry>& entries);

}  // namespace hostapp::cli
