#pragma once

#include <string>
#include <vector>

#include "engine/missing_glyphs.h"

// The host's warning that a font lacks characters a run stamped: the stamp is made all the same,
// and those characters show as the font's missing glyph. The front ends show it once after a run.
namespace hostapp::tables {

class Host;

// One font's warning (UTF-8, without the icon word): its name as the user picked it (and its
// PostScript name when that differs), then the characters it lacks.
std::string missingGlyphWarning(const engine::MissingGlyphs::Entry& entry);

// The warnings of what `host` recorded since the last call, one per font; the record starts afresh.
std::vector<std::string> takeMissingGlyphWarnings(Host& host);

}  // namespace hostapp::tables
