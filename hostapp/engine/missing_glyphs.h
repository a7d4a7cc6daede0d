#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/font.h"
#include "engine/system_font.h"

// Characters that a font has no glyph for, met while stamping: they come out as the font's
// missing glyph (a blank or a box), so the host tells the user which ones they were.
namespace hostapp::engine {

// The characters of shaped text that came out as the missing glyph (code 0), each once, in the
// order of the text. A missing glyph without text of its own (not the first glyph of its
// characters) stands for the characters of the glyph before it.
std::u32string charactersWithoutGlyph(const std::vector<ShapedGlyph>& glyphs);

// What a run stamped in fonts that lack some of its characters: per font, the characters it
// lacks, each once, in the order they were met; the fonts in the order they were first met.
class MissingGlyphs {
public:
    struct Entry {
        std::string fontName;      // PostScript name
        std::string platformName;  // the name the user picked the font by
        std::u32string characters;
    };

    // Records the characters `font` lacks; an empty text records nothing.
    void note(const SystemFont& font, std::u32string_view characters);
    const std::vector<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    // Answers what was recorded and starts afresh.
    std::vector<Entry> take();

private:
    std::vector<Entry> entries_;
};

}  // namespace hostapp::engine
