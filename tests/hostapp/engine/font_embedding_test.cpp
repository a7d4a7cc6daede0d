/*
 * These tests check how a font embeds its subsets in PDF documents. Each test draws text with a
 * font into a one-page QPDF document, then embeds the subset and writes the file, always in that
 * order. The written file is then checked with outside tools and read back again. WrittenFont
 * reopens the file and walks from the page's /F1 Type0 font to its descendant CID font and font
 * descriptor, so the tests can read the embedded program and the /W widths. outlinePoints and
 * hasOutline load glyphs with FreeType to compare the subset with the source font.
 */
#include "engine/font.h"

#include <gtest/gtest.h>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CID_H

#include <map>
#include <optional>

#include <qpdf/Buffer.hh>

#include "hostapp/engine/support/font_fixture.h"
#include "hostapp/engine/support/pdf_fixtures.h"

namespace hostapp::engine {
namespace {

using testing::TempDir;
using testing::drawText;
using testing::requireSystemFont;
using testing::startOnePageDocument;
using testing::writeDocument;

// Strips the trailing spaces, newlines and form feeds that text extraction appends. If the text
// holds nothing else, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole string is
// erased.
std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(" \n\f") + 1);
    return text;
}

// The Type0 font of the first page of a written file, read back.
struct WrittenFont {
    // The handles below belong to this QPDF object, so it must outlive any use of them.
    QPDF pdf;
    QPDFObjectHandle type0, cidFont, descriptor;

    explicit WrittenFont(const std::string& path) {
        pdf.processFile(path.c_str());
        QPDFObjectHandle page = pdf.getAllPages().at(0);
        // Expects the font under the name /F1 in the first page's resources; at(0) throws when the
        // file has no pages.
        type0 = page.getKey("/Resources").getKey("/Font").getKey("/F1");
        cidFont = type0.getKey("/DescendantFonts").getArrayItem(0);
        descriptor = cidFont.getKey("/FontDescriptor");
    }
    QPDFObjectHandle programStream() {
        QPDFObjectHandle file = descriptor.getKey("/FontFile2");
        // TrueType programs sit under /FontFile2; any other case falls back to /FontFile3, where
        // CFF programs are kept.
        return file.isStream() ? file : descriptor.getKey("/FontFile3");
    }
    std::string program() {
        QPDFObjectHandle file = programStream();
        // An empty result means neither key holds a stream.
        if (!file.isStream()) {
            return {};
        }
        // qpdf_dl_generalized removes generalized filters such as Flate, so the bytes are the
        // program itself rather than its stored form.
        std::shared_ptr<Buffer> data = file.getStreamData(qpdf_dl_generalized);
        return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    }
    // The bytes the program takes in the file (compressed by the writer).
    std::size_t storedProgramSize() { return programStream().getRawStreamData()->getSize(); }
    // The /W array as code to width.
    std::map<std::uint32_t, double> widths() {
        std::map<std::uint32_t, double> result;
        QPDFObjectHandle w = cidFont.getKey("/W");
        // /W is read as pairs: a first code, then an array of widths for consecutive codes. For
        // example, [0 [1000] 5 [500 600]] gives 0→1000, 5→500 and 6→600. The i + 1 bound ignores a
        // trailing unpaired item.
        for (int i = 0; i + 1 < w.getArrayNItems(); i += 2) {
            auto code = static_cast<std::uint32_t>(w.getArrayItem(i).getIntValue());
            for (QPDFObjectHandle width : w.getArrayItem(i + 1).aitems()) {
                result[code++] = width.getNumericValue();
            }
        }
        return result;
    }
};

// The number of outline points of the glyph that `code` selects in a font file (`program` empty)
// or in an embedded program: the glyph id for TrueType, the glyph whose CID it is for CID-keyed
// CFF. -1 when there is no such glyph.
int outlinePoints(const std::string& path, int faceIndex, const std::string& program, std::uint32_t code) {
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    FT_Face face = nullptr;
    int points = -1;
    // An empty program opens the font file at path with faceIndex; otherwise face 0 is opened from
    // the embedded bytes, which the caller's string keeps alive until FT_Done_Face.
    bool opened = program.empty() ? FT_New_Face(library, path.c_str(), faceIndex, &face) == 0
                                  : FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(program.data()),
                                                       static_cast<FT_Long>(program.size()), 0, &face) == 0;
    if (opened) {
        FT_Bool cidKeyed = 0;
        std::optional<FT_UInt> glyph;
        // A bare CID-keyed CFF (not wrapped in sfnt) is indexed by CID directly, so the code is
        // used as the glyph index.
        if (FT_Get_CID_Is_Internally_CID_Keyed(face, &cidKeyed) == 0 && cidKeyed && !FT_IS_SFNT(face)) {
            glyph = code;  // FreeType selects the glyphs of a bare CID-keyed CFF by CID
        } else if (cidKeyed) {
            for (FT_UInt g = 0; g < static_cast<FT_UInt>(face->num_glyphs) && !glyph; ++g) {
                FT_UInt cid = 0;
                if (FT_Get_CID_From_Glyph_Index(face, g, &cid) == 0 && cid == code) {
                    glyph = g;
                }
            }
        } else if (code < static_cast<FT_UInt>(face->num_glyphs)) {
            glyph = code;
        }
        // FT_LOAD_NO_SCALE loads in font units, so the two fonts are compared without any size. A
        // glyph with no contours, such as a space, gives 0 points, not -1.
        if (glyph && FT_Load_Glyph(face, *glyph, FT_LOAD_NO_SCALE) == 0) {
            points = face->glyph->outline.n_points;
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return points;
}

// Whether glyph `glyph` of a TrueType program has an outline (a retained-gid subset keeps the
// glyphs it was asked for and empties the others).
bool hasOutline(const std::string& program, unsigned glyph) {
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    FT_Face face = nullptr;
    bool outline = false;
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(program.data()),
                           static_cast<FT_Long>(program.size()), 0, &face) == 0) {
        // A glyph that loads but has no points counts as having no outline, just like one that
        // fails to load.
        outline = FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) == 0 && face->glyph->outline.n_points > 0;
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return outline;
}

TEST(FontEmbedding, EmbedsASubsetThatToolsExtractAndRender) {
    struct Case {
        std::string fontName;
        std::string type;  // as pdffonts names it
        std::string text;
        std::size_t largestProgram;  // bytes in the file: a subset, not the font
    };
    // largestProgram caps the stored (compressed) program at 8000 bytes; a program that large
    // means the whole font was embedded rather than a subset.
    const Case cases[] = {
        {"IPAexGothic", "CID TrueType", "第1頁 - 12 / 345 -", 8000},
        {"NotoSansCJKjp-Regular", "CID Type 0C", "第1頁 - 12 / 345 -", 8000},
        {"NotoSansCJKjp-Bold", "CID Type 0C", "令和7年 ﾊﾞｯｸｱｯﾌﾟ ～①", 8000},
        {"DejaVuSans", "CID TrueType", "office flow - 12 / 345 -", 8000},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fontName);
        const SystemFont& system = requireSystemFont(c.fontName);
        std::shared_ptr<Font> font = Font::load(system);
        std::string path = dir.file(c.fontName + ".pdf");
        {
            QPDF doc;
            startOnePageDocument(doc);
            drawText(doc, *font, c.text);
            // embedSubset comes after drawText, so the subset covers every code the text used.
            font->embedSubset(doc);
            writeDocument(doc, path);
            font->forget(doc);
        }
        testing::ToolResult check = testing::qpdfCheck(path);
        EXPECT_EQ(0, check.exitCode) << check.output;
        std::vector<testing::PdfFontRow> fonts = testing::pdfFonts(path);
        ASSERT_EQ(1u, fonts.size());
        EXPECT_EQ(c.type, fonts[0].type);
        EXPECT_EQ("Identity-H", fonts[0].encoding);
        EXPECT_TRUE(fonts[0].embedded);
        EXPECT_TRUE(fonts[0].subset);
        EXPECT_TRUE(fonts[0].unicode);
        // A subset name carries a tag prefix ending in "+" before the font's own name.
        EXPECT_TRUE(fonts[0].name.ends_with("+" + c.fontName)) << fonts[0].name;
        EXPECT_EQ(c.text, trimmed(testing::pdfText(path)));
        EXPECT_TRUE(testing::rendersInk(path));

        WrittenFont written(path);
        EXPECT_LT(written.storedProgramSize(), c.largestProgram);
        // /FontName is a PDF name with a leading slash; substr(1) drops it so it can be compared
        // with the name pdffonts reports.
        EXPECT_EQ(fonts[0].name, written.descriptor.getKey("/FontName").getName().substr(1));
        // Every code selects the same outline in the subset as in the font.
        std::string program = written.program();
        // The EXPECT_GE below ensures the source font has the glyph, so a match of -1 with -1
        // cannot pass.
        for (const ShapedGlyph& glyph : font->shape(testing::utf32(c.text))) {
            SCOPED_TRACE(glyph.code);
            int points = outlinePoints(system.path, system.faceIndex, "", glyph.code);
            EXPECT_EQ(points, outlinePoints("", 0, program, glyph.code));
            EXPECT_GE(points, 0);
        }
    }
}

TEST(FontEmbedding, EachDocumentGetsItsOwnSubset) {
    std::shared_ptr<Font> font = Font::load(requireSystemFont("IPAexGothic"));
    std::vector<ShapedGlyph> one = font->shape(U"1");
    std::vector<ShapedGlyph> two = font->shape(U"2");
    TempDir dir;
    {
        QPDF first;
        QPDF second;
        startOnePageDocument(first);
        startOnePageDocument(second);
        drawText(first, *font, "第1頁");
        drawText(second, *font, "第2頁");
        font->embedSubset(first);
        font->embedSubset(second);
        writeDocument(first, dir.file("first.pdf"));
        writeDocument(second, dir.file("second.pdf"));
    }
    EXPECT_EQ("第1頁", trimmed(testing::pdfText(dir.file("first.pdf"))));
    EXPECT_EQ("第2頁", trimmed(testing::pdfText(dir.file("second.pdf"))));

    WrittenFont first(dir.file("first.pdf"));
    WrittenFont second(dir.file("second.pdf"));
    // Each subset keeps an outline only for its own document's digit, even though both documents
    // draw the same ideographs.
    EXPECT_TRUE(hasOutline(first.program(), one[0].code));
    EXPECT_FALSE(hasOutline(first.program(), two[0].code));
    EXPECT_TRUE(hasOutline(second.program(), two[0].code));
    EXPECT_FALSE(hasOutline(second.program(), one[0].code));
    // Each document gets a subset tag of its own, so the two font names differ.
    EXPECT_NE(first.descriptor.getKey("/FontName").getName(), second.descriptor.getKey("/FontName").getName());
    // /W lists exactly the codes of the document, with the advances the layout used.
    std::map<std::uint32_t, double> expected;
    // The expected map pairs each code shaped from the first document's text with its advance. /W
    // must equal it exactly, with no codes taken from the second document.
    for (const ShapedGlyph& glyph : font->shape(U"第1頁")) {
        expected[glyph.code] = glyph.advance;
    }
    EXPECT_EQ(expected, first.widths());
}

TEST(FontEmbedding, ADocumentSavedBeforeEmbeddingIsValidAndExtractable) {
    std::shared_ptr<Font> font = Font::load(requireSystemFont("NotoSansCJKjp-Regular"));
    TempDir dir;
    QPDF doc;
    startOnePageDocument(doc);
    QPDFObjectHandle bare = font->resourceFor(doc);  // before any text: still a complete font
    writeDocument(doc, dir.file("empty-font.pdf"));
    drawText(doc, *font, "第1頁");
    // This file is written without embedSubset, so pdffonts reports the font as not embedded, yet
    // the text still extracts.
    writeDocument(doc, dir.file("not-embedded.pdf"));
    EXPECT_EQ(bare.getObjGen(), font->resourceFor(doc).getObjGen());

    for (const char* name : {"empty-font.pdf", "not-embedded.pdf"}) {
        SCOPED_TRACE(name);
        testing::ToolResult check = testing::qpdfCheck(dir.file(name));
        EXPECT_EQ(0, check.exitCode) << check.output;
    }
    std::vector<testing::PdfFontRow> fonts = testing::pdfFonts(dir.file("not-embedded.pdf"));
    ASSERT_EQ(1u, fonts.size());
    EXPECT_FALSE(fonts[0].embedded);
    EXPECT_EQ("NotoSansCJKjp-Regular", fonts[0].name);
    EXPECT_EQ("第1頁", trimmed(testing::pdfText(dir.file("not-embedded.pdf"))));
}

TEST(FontEmbedding, EmbeddingAgainAfterMoreTextReplacesTheSubset) {
    std::shared_ptr<Font> font = Font::load(requireSystemFont("NotoSansCJKjp-Regular"));
    TempDir dir;
    QPDF doc;
    startOnePageDocument(doc);
    drawText(doc, *font, "第1頁", 700);
    font->embedSubset(doc);
    // Appends a second page with empty resources; false adds it at the end, not the front.
    QPDFPageDocumentHelper(doc).addPage(
        QPDFPageObjectHelper(doc.makeIndirectObject(QPDFObjectHandle::parse(
            "<< /Type /Page /MediaBox [0 0 595 842] /Resources << >> >>"))),
        false);
    drawText(doc, *font, "第2頁", 600);
    // The second embedSubset follows more text and must replace the earlier program so that both
    // pages' glyphs are present.
    font->embedSubset(doc);
    writeDocument(doc, dir.file("twice.pdf"));
    EXPECT_EQ(0, testing::qpdfCheck(dir.file("twice.pdf")).exitCode);
    EXPECT_EQ("第1頁", trimmed(testing::pdfText(dir.file("twice.pdf"), 1)));
    EXPECT_EQ("第2頁", trimmed(testing::pdfText(dir.file("twice.pdf"), 2)));
    // pdftoppm renders page 2 at 36 dpi in gray; its image data goes to /dev/null, so any output
    // left can only be diagnostic text.
    std::string check = testing::runTool("pdftoppm -f 2 -l 2 -r 36 -gray " +
                                         testing::shellQuote(dir.file("twice.pdf")) + " >/dev/null").output;
    EXPECT_EQ("", check);  // poppler reads the replaced program without complaint
}

TEST(FontEmbedding, DocumentsAreKeptApartByIdentityNotAddress) {
    std::shared_ptr<Font> font = Font::load(requireSystemFont("DejaVuSans"));
    // std::optional constructs each document in its own storage, so a new document takes the
    // address the destroyed one had.
    std::optional<QPDF> doc;
    doc.emplace();
    startOnePageDocument(*doc);
    font->noteUsed(*doc, font->shape(U"abc"));
    QPDF* firstAddress = &*doc;
    doc.reset();
    doc.emplace();  // most likely at the same address, but a different document
    ASSERT_EQ(firstAddress, &*doc);
    startOnePageDocument(*doc);
    QPDFObjectHandle fresh = font->resourceFor(*doc);
    EXPECT_EQ(&*doc, fresh.getOwningQPDF());
    // An empty /W shows the glyphs "abc" noted for the destroyed document were not carried over to
    // the new one at the same address.
    EXPECT_EQ(0, fresh.getKey("/DescendantFonts").getArrayItem(0).getKey("/W").getArrayNItems());

    // forget() drops the document's dictionary; the next use makes a new one.
    font->forget(*doc);
    // After forget, resourceFor builds a new indirect object instead of returning the old one.
    EXPECT_NE(fresh.getObjGen(), font->resourceFor(*doc).getObjGen());
}

TEST(FontEmbedding, CodesTheFontDoesNotHaveAreIgnored) {
    std::shared_ptr<Font> font = Font::load(requireSystemFont("IPAexGothic"));
    QPDF doc;
    startOnePageDocument(doc);
    // Each entry gives a code, an advance and its text. Code 0xFFFF is one the font lacks, and
    // code 0 is the missing glyph, drawn with no text.
    font->noteUsed(doc, {{0xFFFF, 500, U"x"}, {0, 1000, U"?"}});
    QPDFObjectHandle widths = font->resourceFor(doc).getKey("/DescendantFonts").getArrayItem(0).getKey("/W");
    EXPECT_EQ("[ 0 [ 1000 ] ]", widths.unparse());  // the missing glyph, without text
    // Embedding after noting such codes must still produce a file that qpdf accepts.
    font->embedSubset(doc);
    TempDir dir;
    writeDocument(doc, dir.file("odd.pdf"));
    EXPECT_EQ(0, testing::qpdfCheck(dir.file("odd.pdf")).exitCode);
}

}  // namespace
}  // namespace hostapp::engine
