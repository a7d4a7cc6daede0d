#pragma once

#include <string>
#include <vector>

// The fonts installed on the system, as the host lists them to plug-ins.
namespace hostapp::engine {

struct SystemFont {
    // The PostScript name (UTF-8): the name the host reports as the font's name atom.
    std::string fontName;
    // The name the system shows for the font (UTF-8): its full name, which is the family followed by
    // the style unless the style is the regular one ("IPAexゴシック", "DejaVu Sans Bold"), in
    // Japanese where the font carries a Japanese name.
    std::string platformName;
    // The font file (as fontconfig lists it) and the face of it, for collections.
    std::string path;
    int faceIndex = 0;
};

// Every usable font of the system, built once per process (safe to call from several threads).
// Only faces the engine can load are listed (font_face_check.h): outline fonts in TrueType or
// OpenType files. Type 1, bitmap and variable fonts are left out (every instance of a variable
// font, its default one included), as are fonts without a PostScript name. Fonts that lack the
// glyphs of some script, Latin included, are listed: stamping tells which characters they lack. A font installed under several paths (the
// alternatives of a distribution are symbolic links) is listed once. The order is stable: by font
// name, then platform name, path and face.
const std::vector<SystemFont>& systemFonts();

// The catalogue built afresh from fontconfig (systemFonts() keeps the first result of this).
std::vector<SystemFont> listSystemFonts();

// The first font of the catalogue whose font name is exactly `fontName`, or nullptr.
const SystemFont* findSystemFont(const std::string& fontName);

}  // namespace hostapp::engine
