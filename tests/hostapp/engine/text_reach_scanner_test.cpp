/*
 * Tests the text-reach scanner on content streams run against resources that hold a Type1 font
 * /F1, an image /Im1 and a form /Fm1. Each scan builds an empty PDF, derives the scanner's
 * resources through a font cache, and feeds the content through write() in pieces. It then calls
 * endOfStream() and reads the reach. One test checks that the piece size never changes the boxes.
 * The other holds a table of contents whose text must, or must not, end up anywhere.
 */
#include "engine/text_reach_scanner.h"

#include <gtest/gtest.h>

#include <string>

#include <qpdf/QPDF.hh>

namespace hostapp::engine {
namespace {

// /XObject starts empty so that resourcesOf can add the image and the form, which must be streams
// owned by a PDF and so cannot come from this parsed text.
const char kResources[] =
    "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> /XObject << >> >>";

// An image /Im1 and a form /Fm1 beside the font /F1.
QPDFObjectHandle resourcesOf(QPDF& pdf) {
    QPDFObjectHandle resources = QPDFObjectHandle::parse(kResources);
    // The stream bodies are not what tells the two apart; the /Subtype key set on each dictionary
    // is.
    QPDFObjectHandle image = QPDFObjectHandle::newStream(&pdf, "x");
    image.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
    QPDFObjectHandle form = QPDFObjectHandle::newStream(&pdf, "BT ET");
    form.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    resources.getKey("/XObject").replaceKey("/Im1", image);
    resources.getKey("/XObject").replaceKey("/Fm1", form);
    return resources;
}

// The scan of `content` fed `chunk` bytes at a time, as the library's decoding hands them over.
TextReach scanned(const std::string& content, std::size_t chunk) {
    QPDF pdf;
    pdf.emptyPDF();
    FontReachCache fonts;
    TextReach reach;
    const TextReachResources resources = textReachResourcesOf(pdf, resourcesOf(pdf), fonts);
    TextReachScanner scanner(resources, reach);
    // The last piece may be short: 10 bytes in chunks of 3 go in as 3, 3, 3 and 1, and a chunk of
    // content.size() gives one write.
    for (std::size_t at = 0; at < content.size(); at += chunk) {
        const std::string piece = content.substr(at, chunk);
        scanner.write(reinterpret_cast<const unsigned char*>(piece.data()), piece.size());
    }
    // endOfStream() comes after the last write and before reach() is read, so a token cut off at
    // the end of the bytes is still ended.
    scanner.endOfStream();
    return scanner.reach();
}

// Bytes handed over one at a time or all at once give the same boxes.
TEST(TextReachScanner, ChunksOfAnySizeGiveTheSameReach) {
    // The content mixes escaped parentheses, a hex string, a TJ array, the ' operator, q/cm/Q and
    // a closing comment with an unmatched "(". Pieces of 1, 2, 3 or 7 bytes cut these tokens at
    // many points.
    const std::string content =
        "BT /F1 9 Tf 11 TL 50 800 Td (Lorem \\(ipsum\\) dolor) ' <48656c6c6f> Tj [(a) -250 (b)] TJ ET\n"
        "q 1 0 0 1 0 -100 cm BT /F1 12 Tf 100 300 Td 2 Tc (moved) Tj ET Q % a comment (with a string\n";
    const TextReach whole = scanned(content, content.size());
    // The whole scan must be bounded and hold boxes, or the equal comparisons below would compare
    // empty lists.
    ASSERT_FALSE(whole.anywhere());
    ASSERT_FALSE(whole.boxes().empty());
    for (std::size_t chunk : {1, 2, 3, 7}) {
        SCOPED_TRACE(chunk);
        EXPECT_EQ(scanned(content, chunk).boxes(), whole.boxes());
    }
}

// Content this scan cannot bound leaves the text anywhere; content it can, not.
TEST(TextReachScanner, TextIsAnywhereWhereTheContentCannotBeBounded) {
    const struct {
        const char* content;
        bool anywhere;
    } cases[] = {
        {"BT /F1 12 Tf 10 10 Td (text) Tj ET", false},
        {"q 10 0 0 10 0 0 cm /Im1 Do Q", false},
        {"q /Fm1 Do Q", true},
        {"q /Missing Do Q", true},
        {"BT /F9 12 Tf 10 10 Td (unknown font) Tj ET", true},
        {"BT 10 10 Td (no font) Tj ET", true},
        {"BT /F#31 12 Tf (escaped name) Tj ET", true},
        {"BI /W 1 /H 1 ID x EI", true},
        {"BT /F1 12 Tf 10 Td (one operand short) Tj ET", true},
        {"BT /F1 12 Tf 1e5 10 Td (exponent) Tj ET", true},
        {"BT /F1 12 Tf 10 10 Td (text) Tj ) ET", true},
        {"BT /F1 12 Tf 10 10 Td [(a) [(nested)]] TJ ET", true},
        {"BT /F1 12 Tf 10 10 Td 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 "
         "31 32 33 34 35 (many operands) Tj ET", true},
        {"BT /F1 1e400 Tf 10 10 Td (huge) Tj ET", true},
        {"BT /F1 12 Tf 1000000000000000000000000000000000000000000000000000000000 10 Td (x) Tj ET", true},
        {"1 0 0 1 0 0 cm 0 g 0 0 10 10 re f /GS1 gs [3 2] 0 d", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        // A 4096-byte chunk puts each case's content through one write.
        EXPECT_EQ(scanned(c.content, 4096).anywhere(), c.anywhere);
    }
}

}  // namespace
}  // namespace hostapp::engine
