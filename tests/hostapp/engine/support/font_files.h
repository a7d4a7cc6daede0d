#pragma once

#include <string>

// Font files of the kinds a machine may have beside the fonts the tests install, made from the
// installed ones: the catalogue and the engine are tested on them whatever the machine holds.
namespace hostapp::engine::testing {

// IPAexGothic cut down to 第 and 頁: a font without Latin letters or digits.
void writeKanjiOnlyFont(const std::string& path);
// DejaVu Sans with a symbol character map (platform 3, encoding 0) that holds its ASCII glyphs
// at U+F020-U+F07E, where symbol fonts keep theirs.
void writeSymbolFont(const std::string& path);
// DejaVu Sans with a weight axis: a variable font (fontconfig lists its default instance too).
void writeVariableFont(const std::string& path);
// A bitmap font in BDF with the one glyph "A".
void writeBitmapFont(const std::string& path);

}  // namespace hostapp::engine::testing
