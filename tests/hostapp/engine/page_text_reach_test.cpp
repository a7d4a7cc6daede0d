#include "engine/page_text_reach.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "engine/document.h"
#include "engine/page.h"
#include "engine/page_drawing.h"
#include "engine/page_text_boxes.h"
#include "engine/stamp_removal.h"
#include "engine/visible_box.h"
#include "hostapp/engine/support/pdf_fixtures.h"

namespace hostapp::engine {
namespace {

using testing::TempDir;

// Where the stamp goes in every case: the middle of an A4 page's footer.
const Rect kStamp{250, 20, 350, 40};

const char kHelvetica[] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";

// A Type0 font of two-byte codes, A to Z mapped to text, every glyph 1 em wide.
const char kTwoByteFont[] =
    "<< /Type /Font /Subtype /Type0 /BaseFont /TwoByte /Encoding /Identity-H /ToUnicode @TOUNICODE"
    " /DescendantFonts [<< /Type /Font /Subtype /CIDFontType2 /BaseFont /TwoByte /DW 1000"
    " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
    " /FontDescriptor << /Type /FontDescriptor /FontName /TwoByte /Flags 4 /FontBBox [0 -200 1000 900]"
    " /ItalicAngle 0 /Ascent 900 /Descent -200 /CapHeight 700 /StemV 80 >> >>] >>";

const char kToUnicode[] =
    "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /Test def /CMapType 2 def\n"
    "1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
    "1 beginbfrange <0041> <005A> <0041> endbfrange\n"
    "endcmap CMapName currentdict /CMap defineresource pop end end\n";

// A Type3 font whose one glyph, A, is a filled square drawn by content of its own.
const char kType3Font[] =
    "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 500 500] /FontMatrix [0.001 0 0 0.001 0 0]"
    " /CharProcs << /a @GLYPH >> /Encoding << /Type /Encoding /Differences [65 /a] >>"
    " /FirstChar 65 /LastChar 65 /Widths [500] /Resources << >> >>";

// Helvetica with every glyph 3 em wide, and one whose codes beyond its one width are 4 em wide.
std::string wideFont() {
    std::string widths;
    for (int code = 32; code <= 126; ++code) widths += " 3000";
    return "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 32 /LastChar 126 /Widths [" + widths + "] >>";
}

const char kMissingWidthFont[] =
    "<< /Type /Font /Subtype /TrueType /BaseFont /Arial /FirstChar 97 /LastChar 97 /Widths [500]"
    " /FontDescriptor << /Type /FontDescriptor /FontName /Arial /Flags 32 /FontBBox [0 -200 1000 900]"
    " /ItalicAngle 0 /Ascent 900 /Descent -200 /CapHeight 700 /StemV 80 /MissingWidth 4000 >> >>";

// A font whose descriptor gives it an ascent of 2.9 em.
const char kTallFont[] =
    "<< /Type /Font /Subtype /TrueType /BaseFont /TallFont /FirstChar 65 /LastChar 65 /Widths [600]"
    " /FontDescriptor << /Type /FontDescriptor /FontName /TallFont /Flags 32 /FontBBox [0 -200 1000 2900]"
    " /ItalicAngle 0 /Ascent 2900 /Descent -200 /CapHeight 700 /StemV 80 >> >>";

// Content streams of one page are written as one text, separated by this.
const char kNextStream[] = "|next stream|";

struct Streams {
    std::map<std::string, QPDFObjectHandle> byPlaceholder;

    std::string resolve(std::string text) const {
        for (const auto& [placeholder, stream] : byPlaceholder) {
            for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder)) {
                text.replace(at, placeholder.size(), std::to_string(stream.getObjectID()) + " 0 R");
            }
        }
        return text;
    }
};

QPDFObjectHandle streamOf(QPDF& pdf, const std::string& data, const std::string& dictionary) {
    QPDFObjectHandle stream = QPDFObjectHandle::newStream(&pdf, data);
    if (!dictionary.empty()) {
        QPDFObjectHandle entries = QPDFObjectHandle::parse(dictionary);
        for (const std::string& key : entries.getKeys()) stream.getDict().replaceKey(key, entries.getKey(key));
    }
    return stream;
}

// The streams every fixture page can name: an image, a form showing text in the stamp's area, a
// Type3 glyph, a ToUnicode map, and an annotation appearance (100 x 20) showing `appearanceText`.
Streams fixtureStreams(QPDF& pdf, const std::string& appearanceText) {
    const std::string formResources = std::string("/Resources << /Font << /F1 ") + kHelvetica + " >> >>";
    Streams streams;
    streams.byPlaceholder["@IMAGE"] = streamOf(pdf, std::string(1, '\x80'),
        "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8 >>");
    streams.byPlaceholder["@FORM"] = streamOf(pdf, "BT /F1 12 Tf 260 25 Td (in a form) Tj ET",
        "<< /Type /XObject /Subtype /Form /BBox [0 0 595 842] " + formResources + " >>");
    streams.byPlaceholder["@GLYPH"] = streamOf(pdf, "500 0 0 0 500 500 d1 0 0 500 500 re f", "");
    streams.byPlaceholder["@TOUNICODE"] = streamOf(pdf, kToUnicode, "");
    streams.byPlaceholder["@APPEARANCE"] = streamOf(pdf, appearanceText,
        "<< /Type /XObject /Subtype /Form /BBox [0 0 100 20] " + formResources + " >>");
    return streams;
}

struct PageLayout {
    std::string content;
    std::string annotations = "";       // the page's /Annots array, or nothing
    std::string appearanceText = "";    // what the annotation appearance shows
    long long rotate = 0;
};

// Writes a one-page A4 document: fonts /F1 (Helvetica), /F2 (two bytes), /F3 (Type3), /F4 (wide),
// /F5 (wide missing widths), /F6 (tall), and the XObjects /Im1 (image) and /Fm1 (form).
// The content is one stream for each part between kNextStream.
void writePage(const std::string& path, const PageLayout& layout) {
    QPDF pdf;
    pdf.emptyPDF();
    const Streams streams = fixtureStreams(pdf, layout.appearanceText);
    const std::string resources = std::string("<< /Font << /F1 ") + kHelvetica + " /F2 " + kTwoByteFont + " /F3 " +
                                  kType3Font + " /F4 " + wideFont() + " /F5 " + kMissingWidthFont + " /F6 " + kTallFont +
                                  " >> /XObject << /Im1 @IMAGE /Fm1 @FORM >> >>";
    QPDFObjectHandle page = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 595 842] >>");
    page.replaceKey("/Resources", QPDFObjectHandle::parse(&pdf, streams.resolve(resources)));
    QPDFObjectHandle contents = QPDFObjectHandle::newArray();
    std::size_t from = 0;
    for (std::size_t to = layout.content.find(kNextStream); to != std::string::npos;
         from = to + std::strlen(kNextStream), to = layout.content.find(kNextStream, from)) {
        contents.appendItem(QPDFObjectHandle::newStream(&pdf, layout.content.substr(from, to - from)));
    }
    contents.appendItem(QPDFObjectHandle::newStream(&pdf, layout.content.substr(from)));
    page.replaceKey("/Contents", contents);
    page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(layout.rotate));
    if (!layout.annotations.empty()) {
        page.replaceKey("/Annots", QPDFObjectHandle::parse(&pdf, streams.resolve(layout.annotations)));
    }
    QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
    QPDFWriter writer(pdf, path.c_str());
    writer.write();
}

// The quick look's answer for the first page of the document.
bool quickLook(Document& document, const Rect& area, bool withoutOwnStamps = false) {
    FontReachCache fonts;
    const Page page = document.page(0);
    const UnseenStamps unseen{document.highestFileObjectId(), withoutOwnStamps};
    return textMayReach(document.pdf(), page.object(), area, unseen, fonts, page.rotation());
}

// Poppler's answer for the first page of the file at `path`, as the stamp checks ask it.
bool popplerCovers(const std::string& path, Document& document, const Rect& area) {
    const Page page = document.page(0);
    return PageTextBoxes::fromFile(path).coversText(0, area, visibleBox(page), page.rotation());
}

enum class Expect { Covered, Clear };

struct Case {
    const char* name;
    PageLayout layout;
    Expect poppler;  // what poppler finds: each case is made to show a way text reaches the area
};

// Text that reaches the stamp's area in one way or another, seen by poppler: the quick look must
// never rule it out.
TEST(PageTextReach, NeverRulesOutTextPopplerFindsInTheArea) {
    const Case cases[] = {
        {"plain text in the area", {"BT /F1 12 Tf 260 25 Td (in the area) Tj ET"}, Expect::Covered},
        {"text matrix turned a quarter", {"BT /F1 12 Tf 0 1 -1 0 300 -10 Tm (Turned text reaching up) Tj ET"}, Expect::Covered},
        {"text matrix turned 30 degrees", {"BT /F1 12 Tf 0.866 0.5 -0.5 0.866 200 -20 Tm (Slanted text that climbs) Tj ET"}, Expect::Covered},
        {"text matrix scaled", {"BT /F1 1 Tf 40 0 0 40 100 25 Tm (Bigger text here) Tj ET"}, Expect::Covered},
        {"text matrix mirrored", {"BT /F1 12 Tf -1 0 0 1 400 25 Tm (mirrored words) Tj ET"}, Expect::Covered},
        {"cm moves the text", {"q 1 0 0 1 200 0 cm BT /F1 12 Tf 60 25 Td (Moved) Tj ET Q"}, Expect::Covered},
        {"cm after Td places the show", {"BT /F1 12 Tf 60 25 Td 1 0 0 1 200 0 cm (Moved late) Tj ET"}, Expect::Covered},
        {"cm scales the page", {"q 0.5 0 0 0.5 0 0 cm BT /F1 24 Tf 520 50 Td (Half size) Tj ET Q"}, Expect::Covered},
        {"kerning moves text far right", {"BT /F1 12 Tf 20 25 Td [(A) -20000 (B)] TJ ET"}, Expect::Covered},
        {"kerning moves text back left", {"BT /F1 12 Tf 500 25 Td [(A) 18000 (B)] TJ ET"}, Expect::Covered},
        {"rise lifts text into the area", {"BT /F1 12 Tf 30 Ts 260 -10 Td (Risen) Tj ET"}, Expect::Covered},
        {"rise lowers text into the area", {"BT /F1 12 Tf -60 Ts 260 85 Td (Lowered) Tj ET"}, Expect::Covered},
        {"TD sets the leading for T*", {"BT /F1 12 Tf 260 66 Td (one) Tj 0 -14 TD (two) Tj T* (three) Tj T* (four) Tj ET"}, Expect::Covered},
        {"' moves down a line", {"BT /F1 12 Tf 14 TL 260 66 Td (a) ' (b) ' (c) ' ET"}, Expect::Covered},
        {"\" sets spacing and moves down", {"BT /F1 12 Tf 14 TL 260 52 Td 5 2 (x y) \" 0 0 (in the area) \" ET"}, Expect::Covered},
        {"character spacing", {"BT /F1 12 Tf 50 Tc 20 25 Td (abcdefgh) Tj ET"}, Expect::Covered},
        {"negative character spacing", {"BT /F1 12 Tf -50 Tc 560 25 Td (abcdefgh) Tj ET"}, Expect::Covered},
        {"word spacing", {"BT /F1 12 Tf 100 Tw 20 25 Td (a b c d) Tj ET"}, Expect::Covered},
        {"horizontal scaling", {"BT /F1 12 Tf 500 Tz 100 25 Td (stretched) Tj ET"}, Expect::Covered},
        {"position carried over shows", {"BT /F1 12 Tf 20 25 Td (first part ) Tj (second part ) Tj (third part ) Tj (and on and on) Tj ET"}, Expect::Covered},
        {"text matrix kept over Q", {"BT /F1 12 Tf q 1 0 0 1 260 25 Tm Q (kept) Tj ET"}, Expect::Covered},
        {"two-byte font", {"BT /F2 20 Tf 200 25 Td <0041004200430044> Tj ET"}, Expect::Covered},
        {"text in a form", {"q /Fm1 Do Q"}, Expect::Covered},
        {"Type3 font", {"BT /F3 12 Tf 260 25 Td (AAAA) Tj ET"}, Expect::Covered},
        {"text after an inline image", {"q 10 0 0 10 0 0 cm BI /W 1 /H 1 /BPC 8 /CS /G ID \x80 EI Q BT /F1 12 Tf 260 25 Td (after) Tj ET"}, Expect::Covered},
        {"annotation with text over the area",
         {"", "[<< /Type /Annot /Subtype /FreeText /Rect [255 20 355 40] /Contents (note) /DA (/Helv 12 Tf 0 g) /AP << /N @APPEARANCE >> >>]",
          "BT /F1 12 Tf 2 5 Td (note) Tj ET"}, Expect::Covered},
        {"annotation appearance showing text outside its box",
         {"", "[<< /Type /Annot /Subtype /FreeText /Rect [255 -5 355 15] /Contents (note) /DA (/Helv 12 Tf 0 g) /AP << /N @APPEARANCE >> >>]",
          "BT /F1 12 Tf 2 30 Td (note outside) Tj ET"}, Expect::Covered},
        {"text box without an appearance",
         {"", "[<< /Type /Annot /Subtype /FreeText /Rect [255 20 355 40] /Contents (note) /DA (/Helvetica 12 Tf 0 g) >>]"}, Expect::Covered},
        {"a word begun in a taller font", {"BT /F6 12 Tf 100 2 Td (A) Tj /F1 12 Tf (BBBBBBBBBBBBBBBBBBBBBBBB) Tj ET"}, Expect::Covered},
        {"glyphs wide by their widths", {"BT /F4 12 Tf 20 25 Td (wide text) Tj ET"}, Expect::Covered},
        {"glyphs wide by the missing width", {"BT /F5 12 Tf 20 25 Td (bbbbbbbb) Tj ET"}, Expect::Covered},
        {"a string going on into the next stream",
         {"BT /F1 12 Tf 260 25 Td (in the |next stream|area) Tj ET"}, Expect::Covered},
        {"text on a turned page", {"BT /F1 12 Tf 260 25 Td (turned page) Tj ET", "", "", 90}, Expect::Covered},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("reach.pdf");
        writePage(path, c.layout);
        auto document = Document::open(path);
        EXPECT_EQ(popplerCovers(path, *document, kStamp), c.poppler == Expect::Covered);
        EXPECT_TRUE(quickLook(*document, kStamp));
    }
}

// Pages whose text stays clearly away from the stamp are ruled out without poppler.
TEST(PageTextReach, RulesOutTextFarFromTheArea) {
    const Case cases[] = {
        {"no content", {""}, Expect::Clear},
        {"body text at the top", {"BT /F1 9 Tf 11 TL 50 800 Td (Lorem ipsum dolor sit amet) ' (consectetur adipiscing) ' ET"}, Expect::Clear},
        {"a line well above", {"BT /F1 9 Tf 260 120 Td (above) Tj ET"}, Expect::Clear},
        {"a short line beside", {"BT /F1 12 Tf 20 25 Td (short) Tj ET"}, Expect::Clear},
        {"Q restores the CTM", {"q 1 0 0 1 0 -500 cm Q BT /F1 12 Tf 260 525 Td (far) Tj ET"}, Expect::Clear},
        {"stray Q at the start", {"Q Q BT /F1 12 Tf 260 525 Td (far) Tj ET"}, Expect::Clear},
        {"BT starts the text matrix afresh", {"BT 1 0 0 1 260 25 Tm ET BT /F1 12 Tf 260 525 Td (far) Tj ET"}, Expect::Clear},
        {"Td sets the position after a show", {"BT /F1 12 Tf 20 300 Td (a long line of text that runs on) Tj 0 200 Td (far) Tj ET"}, Expect::Clear},
        {"an image over the area", {"q 100 0 0 20 250 20 cm /Im1 Do Q BT /F1 12 Tf 260 525 Td (far) Tj ET"}, Expect::Clear},
        {"strings and operators inside other operands",
         {"/Span << /ActualText (Tj) /Q 1 >> BDC [(x) 3] 0 d EMC BT /F1 12 Tf 260 525 Td (far) Tj ET"}, Expect::Clear},
        {"a string going on into the next stream holds no operators",
         {"BT /F1 12 Tf 260 525 Td (far and then|next stream| 1 0 0 1 260 25 Tm) Tj ET"}, Expect::Clear},
        {"operators ending with their streams", {"BT /F1 12 Tf 260 525 Td (far) Tj|next stream|ET"}, Expect::Clear},
        {"link over the area", {"", "[<< /Type /Annot /Subtype /Link /Rect [255 20 355 40] /Border [0 0 0] >>]"}, Expect::Clear},
        {"annotation far away",
         {"", "[<< /Type /Annot /Subtype /FreeText /Rect [255 400 355 420] /Contents (note) /DA (/Helv 12 Tf 0 g) /AP << /N @APPEARANCE >> >>]",
          "BT /F1 12 Tf 2 5 Td (note) Tj ET"}, Expect::Clear},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("far.pdf");
        writePage(path, c.layout);
        auto document = Document::open(path);
        EXPECT_FALSE(popplerCovers(path, *document, kStamp));
        EXPECT_FALSE(quickLook(*document, kStamp));
    }
}

// A stamp drawn in this session is not in the file poppler reads, so it does not count; once the
// file holds it (saved as a copy, or appended to the file in place) it is text like any other,
// unless the file is read without the host's stamps.
TEST(PageTextReach, StampsCountOnceTheFileHoldsThem) {
    TempDir dir;
    const std::string path = dir.file("page.pdf");
    writePage(path, {"BT /F1 12 Tf 260 525 Td (far) Tj ET"});
    const std::string stampOperators = "BT /F1 12 Tf 260 25 Td (stamp) Tj ET\n";
    const std::string copy = dir.file("stamped.pdf");
    {
        auto document = Document::open(path);
        drawAboveContent(document->pdf(), document->page(0).object(), stampOperators, document->stampStreams());
        EXPECT_FALSE(popplerCovers(path, *document, kStamp));
        EXPECT_FALSE(quickLook(*document, kStamp));
        document->markModified();
        document->saveCopy(copy);
    }
    auto stamped = Document::open(copy);
    EXPECT_TRUE(popplerCovers(copy, *stamped, kStamp));
    EXPECT_TRUE(quickLook(*stamped, kStamp));
    const Page page = stamped->page(0);
    EXPECT_FALSE(PageTextBoxes::fromBytes(fileWithoutOwnStamps(copy)).coversText(0, kStamp, visibleBox(page), 0));
    EXPECT_FALSE(quickLook(*stamped, kStamp, true));

    auto inPlace = Document::open(path);
    drawAboveContent(inPlace->pdf(), inPlace->page(0).object(), stampOperators, inPlace->stampStreams());
    inPlace->noteObjectsAdded();
    inPlace->noteChanged(inPlace->page(0).object().getObjectHandle());
    ASSERT_EQ(inPlace->whyFullRewrite(), "");  // an update appended: the library's reading goes on
    inPlace->saveInPlace();
    EXPECT_TRUE(popplerCovers(path, *inPlace, kStamp));
    EXPECT_TRUE(quickLook(*inPlace, kStamp));
}

// Widths, spacing, scaling and kerning in every combination, on a grid of lines around the
// stamp: wherever poppler finds text in the area, the quick look answers "maybe"; and it rules
// out some of the lines that poppler finds clear, so it is no mere "maybe" everywhere.
TEST(PageTextReach, AgreesWithPopplerOnAGridOfShows) {
    const char* const shows[] = {
        "/F1 12 Tf (Quillmark) Tj",
        "/F1 12 Tf 3 Tc 10 Tw (word and word) Tj",
        "/F1 12 Tf -2 Tc 150 Tz (squeezed) Tj",
        "/F1 12 Tf [(Ke) 900 (rn) -3000 (ed)] TJ",
        "/F2 10 Tf <004100420043> Tj",
        "/F1 12 Tf 6 Ts (up) Tj 0 Ts (down) Tj",
    };
    const char* const matrices[] = {"1 0 0 1", "0.5 0 0 2", "0.7071 0.7071 -0.7071 0.7071", "0 -1 1 0"};
    TempDir dir;
    const std::string path = dir.file("grid.pdf");
    int clearPages = 0;
    int ruledOut = 0;
    for (const char* show : shows) {
        for (const char* matrix : matrices) {
            for (int x : {120, 240, 360}) {
                for (int y : {-30, 0, 30, 55, 80}) {
                    const std::string content = "BT " + std::string(matrix) + " " + std::to_string(x) + " " +
                                                std::to_string(y) + " Tm " + show + " ET";
                    SCOPED_TRACE(content);
                    writePage(path, {content});
                    auto document = Document::open(path);
                    const bool covered = popplerCovers(path, *document, kStamp);
                    const bool maybe = quickLook(*document, kStamp);
                    if (covered) {
                        EXPECT_TRUE(maybe);
                    }
                    clearPages += covered ? 0 : 1;
                    ruledOut += maybe ? 0 : 1;
                }
            }
        }
    }
    EXPECT_GT(clearPages, 0);
    EXPECT_GT(ruledOut, 0);
}

}  // namespace
}  // namespace hostapp::engine
