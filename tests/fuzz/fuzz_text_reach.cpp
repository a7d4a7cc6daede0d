// The text reach scan over any bytes of content: it never crashes or hangs, gives the same boxes
// however the bytes are handed over, and every box it gives is finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include <qpdf/QPDF.hh>

#include "engine/text_reach_scanner.h"
#include "fuzz_input.h"

namespace {

using namespace hostapp::engine;

// Helvetica, a two-byte font, a Type3 font, a font of odd widths, an image and a form.
const char kResources[] =
    "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"
    " /F2 << /Type /Font /Subtype /Type0 /Encoding /Identity-H /DescendantFonts [<< /Subtype /CIDFontType2"
    " /DW 1000 /W [1 [500 -300 2000] 10 20 700] >>] >>"
    " /F3 << /Type /Font /Subtype /Type3 /FontMatrix [0.001 0 0 0.001 0 0] >>"
    " /F4 << /Type /Font /Subtype /TrueType /Widths [99999999.5 -5 (x)] /FontDescriptor << /Ascent 2999 /Descent 99999 >> >> >>"
    " /ExtGState << /G1 << /Font [null 12] >> /G2 << /LW 1 >> >> >>";

// Built once, as a function-local static in the entry point, so every input is scanned against the
// same resources: the fonts and graphics states parsed from kResources, plus an XObject map
// holding one image stream and one form stream.
struct Fixture {
    QPDF pdf;
    TextReachResources resources;

    Fixture() {
        pdf.emptyPDF();
        QPDFObjectHandle dictionary = QPDFObjectHandle::parse(kResources);
        QPDFObjectHandle image = QPDFObjectHandle::newStream(&pdf, "x");
        image.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
        QPDFObjectHandle form = QPDFObjectHandle::newStream(&pdf, "BT ET");
        form.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
        QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
        xobjects.replaceKey("/Im1", image);
        xobjects.replaceKey("/Fm1", form);
        dictionary.replaceKey("/XObject", xobjects);
        // The font cache lives only for this constructor; textReachResourcesOf reads the fonts
        // through it while building the resources the scans use.
        FontReachCache fonts;
        resources = textReachResourcesOf(pdf, dictionary, fonts);
    }
};

// Feeds content to a fresh scanner in writes of at most chunk bytes, then ends the stream. For 10
// bytes and a chunk of 4 the writes are 4, 4 and 2; empty content makes no write at all, only
// endOfStream.
TextReach scanned(const TextReachResources& resources, const std::string& content, std::size_t chunk) {
    TextReach reach;
    TextReachScanner scanner(resources, reach);
    const auto* bytes = reinterpret_cast<const unsigned char*>(content.data());
    for (std::size_t at = 0; at < content.size(); at += chunk) {
        scanner.write(bytes + at, std::min(chunk, content.size() - at));
    }
    scanner.endOfStream();
    return scanner.reach();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture fixture;
    quillmark::fuzz::FuzzInput input(data, size);
    // Adding one keeps the chunk between 1 and 16 bytes, so a zero can never stall the loop in
    // scanned.
    const std::size_t chunk = 1 + input.byte() % 16;
    const std::string content(input.rest());
    // A chunk one past the size hands the whole content over in a single write.
    const TextReach whole = scanned(fixture.resources, content, content.size() + 1);
    const TextReach pieces = scanned(fixture.resources, content, chunk);
    // Any difference in the anywhere flag or in the boxes means the result depended on where the
    // bytes were split.
    quillmark::fuzz::require(whole.anywhere() == pieces.anywhere() && whole.boxes() == pieces.boxes());
    // Only whole is checked, since the check above already made pieces equal to it.
    for (const Rect& box : whole.boxes()) {
        quillmark::fuzz::require(std::isfinite(box.left) && std::isfinite(box.bottom) && std::isfinite(box.right) &&
                                 std::isfinite(box.top));
    }
    return 0;
}
