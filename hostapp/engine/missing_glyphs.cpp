/*
 * Finds the characters that shaped text drew as glyph code 0, and keeps them per font in a list
 * searched by PostScript name. addOnce keeps each character once, in the order it was first met.
 */
#include "engine/missing_glyphs.h"

#include <algorithm>
#include <utility>

namespace hostapp::engine {
namespace {

void addOnce(std::u32string& into, std::u32string_view characters) {
    for (char32_t c : characters) {
        if (into.find(c) == std::u32string::npos) {
            into += c;
        }
    }
}

}  // namespace

std::u32string charactersWithoutGlyph(const std::vector<ShapedGlyph>& glyphs) {
    std::u32string missing;
    std::u32string_view characters;  // of the latest glyph that carries text
    for (const ShapedGlyph& glyph : glyphs) {
        // A glyph with empty text inherits the previous glyph's characters. So [{"ab", code 0},
        // {"", code 0}] records a and b once.
        if (!glyph.text.empty()) {
            characters = glyph.text;
        }
        if (glyph.code == 0) {
            addOnce(missing, characters);
        }
    }
    return missing;
}

void MissingGlyphs::note(const SystemFont& font, std::u32string_view characters) {
    if (characters.empty()) {
        return;
    }
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [&](const Entry& entry) { return entry.fontName == font.fontName; });
    // An entry is keyed by fontName alone; its platformName comes from the first note for that
    // font.
    if (found == entries_.end()) {
        found = entries_.insert(entries_.end(), Entry{font.fontName, font.platformName, {}});
    }
    addOnce(found->characters, characters);
}

// exchange hands back the list and leaves entries_ empty.
std::vector<MissingGlyphs::Entry> MissingGlyphs::take() { return std::exchange(entries_, {}); }

}  // namespace hostapp::engine
