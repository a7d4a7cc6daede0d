/*
 * Builds small one-page PDFs with text drawn in an engine Font, then reads back what pdffonts and
 * pdftoppm say about the written file. A test calls startOnePageDocument, then drawText one or
 * more times, then writeDocument, and then inspects the file with pdfFonts or rendersInk. drawText
 * always works on the last page and binds its font as /F1. The external tools run through runTool,
 * which merges their error output into what is parsed.
 */
#include "hostapp/engine/support/font_fixture.h"

#include <gtest/gtest.h>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "hostapp/engine/support/pdf_fixtures.h"

namespace hostapp::engine::testing {

// The lead byte alone sets the length: below 0x80 one byte, below 0xE0 two, below 0xF0 three,
// otherwise four. Each continuation byte adds its low six bits. Example: 頁 is E9 A0 81, so 9, then
// (9<<6)|0x20 = 0x260, then (0x260<<6)|0x01 = U+9801.
std::u32string utf32(std::string_view utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? byte : length == 2 ? (byte & 0x1F) : length == 3 ? (byte & 0x0F) : (byte & 0x07);
        for (int k = 1; k < length && i + k < utf8.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        out += c;
        i += length;
    }
    return out;
}

// Throwing instead of returning null means gtest reports the calling test as failed with the
// message, rather than crashing on a null dereference.
const SystemFont& requireSystemFont(const std::string& fontName) {
    const SystemFont* font = findSystemFont(fontName);
    if (font == nullptr) {
        throw std::runtime_error("font not installed: " + fontName);
    }
    return *font;
}

// Only the low 16 bits of each code are kept, as four upper-case hex digits; 5 bytes hold those
// digits and the terminator. For example, codes 0x12 and 0xABCD give "<0012ABCD>", and no glyphs
// give "<>".
std::string hexString(const std::vector<ShapedGlyph>& glyphs) {
    std::string hex = "<";
    for (const ShapedGlyph& glyph : glyphs) {
        char buffer[5];
        std::snprintf(buffer, sizeof buffer, "%04X", static_cast<unsigned>(glyph.code & 0xFFFF));
        hex += buffer;
    }
    return hex + ">";
}

// The page starts with an empty /Resources dictionary and an empty content stream, so drawText can
// add /Font and append its own stream.
void startOnePageDocument(QPDF& doc) {
    doc.emptyPDF();
    QPDFObjectHandle page = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 595 842] /Resources << >> >>");
    page.replaceKey("/Contents", doc.newStream(""));
    QPDFPageDocumentHelper(doc).addPage(QPDFPageObjectHelper(doc.makeIndirectObject(page)), false);
}

// Codes are noted before the font's resource is fetched. Each call rebinds /F1, so text drawn
// earlier on the same page with another font also refers to the last font given.
void drawText(QPDF& doc, Font& font, std::string_view utf8, double y) {
    std::vector<ShapedGlyph> glyphs = font.shape(utf32(utf8));
    font.noteUsed(doc, glyphs);
    QPDFPageObjectHelper page(doc.getAllPages().back());
    QPDFObjectHandle resources = page.getObjectHandle().getKey("/Resources");
    if (!resources.hasKey("/Font")) {
        resources.replaceKey("/Font", QPDFObjectHandle::newDictionary());
    }
    resources.getKey("/Font").replaceKey("/F1", font.resourceFor(doc));
    std::ostringstream content;
    // Text is shown at 24 pt from x = 72, and the stream is appended after the page's existing
    // content.
    content << "BT /F1 24 Tf 72 " << y << " Td " << hexString(glyphs) << " Tj ET\n";
    page.addPageContents(doc.newStream(content.str()), false);
}

void writeDocument(QPDF& doc, const std::string& path) {
    QPDFWriter writer(doc, path.c_str());
    writer.write();
}

// Only the first six columns are read, in the order name, type, encoding, then three yes/no flags
// for embedded, subset and unicode. If the output has fewer than six dash runs (for example, an
// error message), no rows come back.
std::vector<PdfFontRow> pdfFonts(const std::string& path) {
    std::istringstream lines(runTool("pdffonts " + shellQuote(path)).output);
    std::string header, rule, line;
    std::getline(lines, header);
    std::getline(lines, rule);
    // The rule under the header gives the columns: runs of dashes separated by one space.
    std::vector<std::pair<std::size_t, std::size_t>> columns;
    // Example: a rule of "---- ---" gives the columns (0,4) and (5,3).
    for (std::size_t start = 0; start < rule.size();) {
        std::size_t end = rule.find(' ', start);
        if (end == std::string::npos) {
            end = rule.size();
        }
        columns.emplace_back(start, end - start);
        start = end + 1;
    }
    auto field = [](const std::string& row, std::pair<std::size_t, std::size_t> column) {
        std::string value = column.first < row.size() ? row.substr(column.first, column.second) : "";
        // For a field of only spaces, find_last_not_of returns npos, and npos + 1 wraps to 0, so
        // the whole value is erased.
        value.erase(value.find_last_not_of(' ') + 1);
        return value;
    };
    std::vector<PdfFontRow> rows;
    while (std::getline(lines, line)) {
        if (columns.size() < 6 || line.empty()) {
            continue;
        }
        rows.push_back({field(line, columns[0]), field(line, columns[1]), field(line, columns[2]),
                        field(line, columns[3]) == "yes", field(line, columns[4]) == "yes",
                        field(line, columns[5]) == "yes"});
    }
    return rows;
}

// Renders only page 1 in grey at 36 dpi. If the tool fails, its output does not start with "P5",
// and the result is false.
bool rendersInk(const std::string& path) {
    std::string image = runTool("pdftoppm -r 36 -gray -f 1 -l 1 " + shellQuote(path)).output;
    // A binary PGM: "P5", width, height, maximum, one whitespace, then the pixels.
    std::istringstream header(image);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    header >> magic >> width >> height >> maximum;
    if (magic != "P5" || width <= 0 || height <= 0) {
        return false;
    }
    // tellg stands just after the maximum value. The +1 skips the single whitespace byte before
    // the pixels. Any pixel below 128 counts as ink.
    std::size_t pixels = static_cast<std::size_t>(header.tellg()) + 1;
    for (std::size_t i = pixels; i < image.size(); ++i) {
        if (static_cast<unsigned char>(image[i]) < 128) {
            return true;
        }
    }
    return false;
}

}  // namespace hostapp::engine::testing
