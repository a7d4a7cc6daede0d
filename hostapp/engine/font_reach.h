#pragma once

#include <map>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>

// How far the glyphs of a font can reach from where they are shown, as bounds that hold for any
// code of the font: what a quick look at a page's text needs to know about its fonts without
// reading a font program.
namespace hostapp::engine {

struct FontReach {
    // False when the font's glyphs cannot be bounded from its dictionary alone (a Type3 font, a
    // font that may write vertically, widths that only its font program knows, a broken
    // dictionary): text in it may be anywhere.
    bool bounded = false;
    // The glyph advances, in text space units of a font size of 1 (the font's widths / 1000).
    double leastAdvance = 0;
    double greatestAdvance = 0;
    // How far above or below its baseline text extraction's box of a glyph can reach, likewise in
    // units of the font size.
    double verticalReach = 0;
};

// The reach of the font dictionary `font`.
FontReach fontReachOf(QPDFObjectHandle font);

// Font reaches of one document, worked out once per font object.
class FontReachCache {
public:
    // The reach of `font`, an object of `pdf`. The cache starts afresh when asked about another
    // document than before.
    const FontReach& of(QPDF& pdf, QPDFObjectHandle font);

private:
    QPDF* pdf_ = nullptr;
    unsigned long long pdfId_ = 0;
    std::map<QPDFObjGen, FontReach> reaches_;
    FontReach direct_;  // the last font that is not an object of its own
};

}  // namespace hostapp::engine
