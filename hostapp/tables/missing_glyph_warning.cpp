/*
 * Turns the engine's record of characters a font lacked into Japanese warning texts, one for each
 * font entry. Each character is written as UTF-8, or as its U+ code point when it would show
 * nothing. takeMissingGlyphWarnings empties the host's record, so each lack is reported once.
 */
#include "tables/missing_glyph_warning.h"

#include <cstdio>

#include "tables/host.h"

namespace hostapp::tables {
namespace {

// Characters that show nothing by themselves: controls, spaces and invisible formatting.
bool isInvisible(char32_t c) {
    // Covers C0 and C1 controls and space, the soft hyphen, the Unicode spaces and format
    // characters, surrogates, and values beyond U+10FFFF, none of which a warning could show.
    return c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD || c == 0x1680 || (c >= 0x2000 && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) || c == 0x3000 || c == 0xFEFF ||
           (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF;
}

std::string utf8(char32_t c) {
    std::string out;
    // Encodes by range; for example U+3042 is below 0x10000 and gives the bytes E3 81 82.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// A character as the warning names it: itself, or its code point when it would show nothing.
std::string shown(char32_t c) {
    if (!isInvisible(c)) {
        return utf8(c);
    }
    char code[16];
    // The %04X format pads to at least four hex digits: a tab gives U+0009, while U+1F600 keeps
    // all five digits.
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return code;
}

}  // namespace

std::string missingGlyphWarning(const engine::MissingGlyphs::Entry& entry) {
    std::string font = "\"" + entry.platformName + "\"";
    // The PostScript name is added in parentheses only when it differs from the name the user
    // picked.
    if (entry.fontName != entry.platformName) {
        font += " (" + entry.fontName + ")";
    }
    std::string characters;
    for (char32_t c : entry.characters) {
        // Characters are joined with ", " in the order the entry lists them.
        characters += (characters.empty() ? "" : ", ") + shown(c);
    }
    return "フォント " + font + " には次の文字がありません: " + characters +
           " (スタンプではこれらの文字が空白か四角で表示されます)";
}

std::vector<std::string> takeMissingGlyphWarnings(Host& host) {
    std::vector<std::string> warnings;
    // Each entry taken yields exactly one warning, in the record's order.
    for (const engine::MissingGlyphs::Entry& entry : host.missingGlyphs().take()) {
        warnings.push_back(missingGlyphWarning(entry));
    }
    return warnings;
}

}  // namespace hostapp::tables
