#include "engine/font_reach.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace hostapp::engine {

namespace {

// The widest glyph of the standard fonts that need no widths in the file (a symbol font's arrows
// are about 1.04 em), with room to spare.
constexpr double kStandardFontAdvance = 1.2;
// Text extraction measures a glyph's box from its baseline by the font's ascent and descent: the
// descriptor's when they lie between 0 and 3 em, else its own defaults (0.95 and 0.35 em) or the
// standard fonts' metrics (at most 1.01 em).
constexpr double kLeastAscent = 1.05;
constexpr double kLeastDescent = 0.35;
constexpr double kGreatestTrustedMetric = 3;
constexpr double kUnitsPerEm = 1000;

struct Range {
    double least = 0;
    double greatest = 0;
    void include(double value) {
        least = std::min(least, value);
        greatest = std::max(greatest, value);
    }
};

bool isNumber(QPDFObjectHandle item) { return item.isInteger() || item.isReal(); }

double numberOf(QPDFObjectHandle item) { return item.getNumericValue(); }

bool hasFontProgram(QPDFObjectHandle descriptor) {
    return descriptor.isDictionary() &&
           (descriptor.hasKey("/FontFile") || descriptor.hasKey("/FontFile2") || descriptor.hasKey("/FontFile3"));
}

// A descriptor's ascent or descent as text extraction takes it (either sign), when it takes it.
double trustedMetric(QPDFObjectHandle descriptor, const char* key) {
    QPDFObjectHandle value = descriptor.getKey(key);
    if (!isNumber(value)) return 0;
    const double metric = std::fabs(numberOf(value)) / kUnitsPerEm;
    return metric < kGreatestTrustedMetric ? metric : 0;
}

// How far from the baseline the text extraction's box of a glyph can reach, in ems.
double verticalReachOf(QPDFObjectHandle descriptor) {
    double ascent = kLeastAscent;
    double descent = kLeastDescent;
    if (descriptor.isDictionary()) {
        ascent = std::max(ascent, trustedMetric(descriptor, "/Ascent"));
        descent = std::max(descent, trustedMetric(descriptor, "/Descent"));
    }
    return std::max(ascent, descent);
}

double missingWidthOf(QPDFObjectHandle descriptor) {
    if (!descriptor.isDictionary()) return 0;
    QPDFObjectHandle value = descriptor.getKey("/MissingWidth");
    return isNumber(value) ? numberOf(value) : 0;
}

FontReach reachFrom(const Range& widths, QPDFObjectHandle descriptor) {
    FontReach reach;
    reach.bounded = std::isfinite(widths.least) && std::isfinite(widths.greatest);
    reach.leastAdvance = widths.least / kUnitsPerEm;
    reach.greatestAdvance = widths.greatest / kUnitsPerEm;
    reach.verticalReach = verticalReachOf(descriptor);
    return reach;
}

// Type1, TrueType: /Widths for the codes it lists, the descriptor's /MissingWidth for the others;
// a standard font without widths has metrics of its own.
FontReach simpleFontReach(QPDFObjectHandle font) {
    QPDFObjectHandle descriptor = font.getKey("/FontDescriptor");
    QPDFObjectHandle widths = font.getKey("/Widths");
    Range range;
    range.include(missingWidthOf(descriptor));
    if (widths.isArray()) {
        for (QPDFObjectHandle width : widths.aitems()) {
            if (isNumber(width)) range.include(numberOf(width));
        }
    } else if (hasFontProgram(descriptor)) {
        return {};  // the widths are the embedded program's
    } else {
        range.include(kStandardFontAdvance * kUnitsPerEm);
    }
    return reachFrom(range, descriptor);
}

// The widths of a CIDFont's /W array: groups "first [w1 w2 ...]" and "first last w".
void includeCidWidths(QPDFObjectHandle w, Range& range) {
    const int count = w.getArrayNItems();
    for (int i = 0; i + 1 < count;) {
        QPDFObjectHandle next = w.getArrayItem(i + 1);
        if (next.isArray()) {
            for (QPDFObjectHandle width : next.aitems()) {
                if (isNumber(width)) range.include(numberOf(width));
            }
            i += 2;
        } else if (i + 2 < count) {
            QPDFObjectHandle width = w.getArrayItem(i + 2);
            if (isNumber(width)) range.include(numberOf(width));
            i += 3;
        } else {
            break;
        }
    }
}

// Only horizontal writing with a predefined encoding is bounded: a vertical one moves each glyph
// down and aside by metrics of its own, and an embedded CMap may choose vertical writing inside.
bool writesHorizontally(QPDFObjectHandle encoding) {
    if (!encoding.isName()) return false;
    const std::string name = encoding.getName();
    return name.size() > 2 && name.compare(name.size() - 2, 2, "-H") == 0;
}

// Type0: the widths of its one descendant CIDFont (/W, and /DW for CIDs it does not list).
FontReach compositeFontReach(QPDFObjectHandle font) {
    if (!writesHorizontally(font.getKey("/Encoding"))) return {};
    QPDFObjectHandle descendants = font.getKey("/DescendantFonts");
    if (!descendants.isArray() || descendants.getArrayNItems() < 1) return {};
    QPDFObjectHandle cidFont = descendants.getArrayItem(0);
    if (!cidFont.isDictionary()) return {};
    QPDFObjectHandle subtype = cidFont.getKey("/Subtype");
    if (!subtype.isNameAndEquals("/CIDFontType0") && !subtype.isNameAndEquals("/CIDFontType2")) return {};
    Range range;
    QPDFObjectHandle defaultWidth = cidFont.getKey("/DW");
    range.include(isNumber(defaultWidth) ? numberOf(defaultWidth) : kUnitsPerEm);
    QPDFObjectHandle w = cidFont.getKey("/W");
    if (w.isArray()) includeCidWidths(w, range);
    return reachFrom(range, cidFont.getKey("/FontDescriptor"));
}

}  // namespace

FontReach fontReachOf(QPDFObjectHandle font) {
    try {
        if (!font.isDictionary()) return {};
        QPDFObjectHandle subtype = font.getKey("/Subtype");
        if (subtype.isNameAndEquals("/Type0")) return compositeFontReach(font);
        if (subtype.isNameAndEquals("/Type1") || subtype.isNameAndEquals("/MMType1") ||
            subtype.isNameAndEquals("/TrueType")) {
            return simpleFontReach(font);
        }
    } catch (...) {
        // A dictionary the library cannot read any further is not bounded.
    }
    return {};  // Type3 (glyphs drawn by content of their own) and anything else
}

const FontReach& FontReachCache::of(QPDF& pdf, QPDFObjectHandle font) {
    if (&pdf != pdf_ || pdf.getUniqueId() != pdfId_) {
        reaches_.clear();
        pdf_ = &pdf;
        pdfId_ = pdf.getUniqueId();
    }
    if (!font.isIndirect()) {
        direct_ = fontReachOf(font);
        return direct_;
    }
    auto [found, added] = reaches_.try_emplace(font.getObjGen());
    if (added) found->second = fontReachOf(font);
    return found->second;
}

}  // namespace hostapp::engine
