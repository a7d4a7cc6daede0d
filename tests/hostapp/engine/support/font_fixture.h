#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <qpdf/QPDF.hh>

#include "engine/font.h"
#include "engine/system_font.h"

// Documents with text in a loaded font, made directly with the library, and what the independent
// tools say about the fonts of a file.
namespace hostapp::engine::testing {

std::u32string utf32(std::string_view utf8);

// The catalogue entry with that PostScript name; fails the calling test when the font is missing.
const SystemFont& requireSystemFont(const std::string& fontName);

// The codes of the glyphs as the hexadecimal string of a text-showing operator: "<0012ABCD>".
std::string hexString(const std::vector<ShapedGlyph>& glyphs);

// Starts `doc` as an empty document with one 595 x 842 page.
void startOnePageDocument(QPDF& doc);
// Shapes `text`, notes its codes and draws it on the last page at 72, `y` in 24 points, with the
// font's dictionary registered as /F1 in the page's resources.
void drawText(QPDF& doc, Font& font, std::string_view utf8, double y = 700);
// Writes the document with the library's writer (streams compressed).
void writeDocument(QPDF& doc, const std::string& path);

struct PdfFontRow {
    std::string name, type, encoding;
    bool embedded = false, subset = false, unicode = false;
};
// The rows `pdffonts` prints for a file.
std::vector<PdfFontRow> pdfFonts(const std::string& path);

// Whether `pdftoppm` renders the first page with any pixel that is not white.
bool rendersInk(const std::string& path);

}  // namespace hostapp::engine::testing
