/*
 * Works out where on a page the text of its annotations can land, adding each appearance stream to
 * a TextReach through a TextReachScanner, with the stream mapped onto the annotation's rectangle.
 * Whenever an appearance cannot be read, or a viewer may draw something other than the stored
 * stream, the reach is set to anywhere and the walk over the page's annotations stops. Fonts go
 * through the shared FontReachCache.
 */
#include "engine/annotation_text_reach.h"

#include <algorithm>
#include <optional>

#include "engine/text_reach_resources.h"
#include "engine/text_reach_scanner.h"

namespace hostapp::engine {

namespace {

// The NoRotate bit of the annotation flags in /F.
constexpr long long kNoRotateFlag = 16;

// Normalises the corners, so [100 50 20 10] gives left 20, bottom 10, right 100, top 50. Anything
// other than four numbers answers none.
std::optional<Rect> rectangleOf(QPDFObjectHandle array) {
    if (!array.isArray() || array.getArrayNItems() != 4) return std::nullopt;
    double corners[4];
    for (int i = 0; i < 4; ++i) {
        QPDFObjectHandle item = array.getArrayItem(i);
        if (!item.isInteger() && !item.isReal()) return std::nullopt;
        corners[i] = item.getNumericValue();
    }
    return Rect{std::min(corners[0], corners[2]), std::min(corners[1], corners[3]), std::max(corners[0], corners[2]),
                std::max(corners[1], corners[3])};
}

// A missing /Matrix answers the default Matrix; a present one that is not six numbers answers
// none.
std::optional<Matrix> matrixOf(QPDFObjectHandle array) {
    if (array.isNull()) return Matrix{};
    if (!array.isArray() || array.getArrayNItems() != 6) return std::nullopt;
    double m[6];
    for (int i = 0; i < 6; ++i) {
        QPDFObjectHandle item = array.getArrayItem(i);
        if (!item.isInteger() && !item.isReal()) return std::nullopt;
        m[i] = item.getNumericValue();
    }
    return Matrix{m[0], m[1], m[2], m[3], m[4], m[5]};
}

// The scale that fits a span onto another; a box without extent keeps its size.
double fitting(double target, double source) { return source == 0 ? 1 : target / source; }

// When /NeedAppearances is true, viewers may rebuild field appearances, so the stored streams no
// longer show what is drawn.
bool needsNewFieldAppearances(QPDF& pdf) {
    QPDFObjectHandle form = pdf.getRoot().getKey("/AcroForm");
    return form.isDictionary() && form.getKey("/NeedAppearances").isBool() &&
           form.getKey("/NeedAppearances").getBoolValue();
}

// Anything that is not a stream, or has a malformed /Matrix or /BBox, makes the reach anywhere. A
// stream that cannot be decoded makes the scanner give up, and the scanner is finished the same
// way in both cases.
void addAppearanceReach(QPDF& pdf, QPDFObjectHandle stream, const Rect& rect, FontReachCache& fonts, TextReach& reach) {
    if (!stream.isStream()) {
        reach.setAnywhere();
        return;
    }
    QPDFObjectHandle dictionary = stream.getDict();
    if (!matrixOf(dictionary.getKey("/Matrix")) || !rectangleOf(dictionary.getKey("/BBox"))) {
        reach.setAnywhere();
        return;
    }
    const TextReachResources resources = textReachResourcesOf(pdf, dictionary.getKey("/Resources"), fonts);
    TextReachScanner scanner(resources, reach, appearanceMatrix(dictionary, rect));
    if (!stream.pipeStreamData(&scanner, 0, qpdf_dl_specialized, true)) scanner.giveUp();
    scanner.endOfStream();
    scanner.reach();
}

// The normal appearance: one stream, or one per state (every state counts: the one shown may change).
void addNormalAppearanceReach(QPDF& pdf, QPDFObjectHandle normal, const Rect& rect, FontReachCache& fonts,
                              TextReach& reach) {
    if (!normal.isDictionary()) {
        addAppearanceReach(pdf, normal, rect, fonts, reach);
        return;
    }
    // Each state's stream is added, whatever its key.
    for (const auto& [state, stream] : normal.ditems()) {
        addAppearanceReach(pdf, stream, rect, fonts, reach);
    }
}

// Text anywhere for an annotation whose appearance is not (only) its appearance stream.
bool appearanceUnknown(QPDFObjectHandle annotation, int rotation, bool newFieldAppearances) {
    // The checks run in order: a NoRotate annotation on a rotated page, then a widget under
    // NeedAppearances; only after those does a normal appearance make the appearance known.
    QPDFObjectHandle flags = annotation.getKey("/F");
    if (rotation != 0 && flags.isInteger() && (flags.getIntValue() & kNoRotateFlag) != 0) return true;
    QPDFObjectHandle subtype = annotation.getKey("/Subtype");
    if (newFieldAppearances && subtype.isNameAndEquals("/Widget")) return true;
    QPDFObjectHandle appearances = annotation.getKey("/AP");
    if (appearances.isDictionary() && appearances.hasKey("/N")) return false;
    // Links and pop-ups get no appearance made up; other kinds may get one with text.
    return !subtype.isNameAndEquals("/Link") && !subtype.isNameAndEquals("/Popup");
}

void addAnnotationReach(QPDF& pdf, QPDFObjectHandle annotation, int rotation, bool newFieldAppearances,
                        FontReachCache& fonts, TextReach& reach) {
    // Entries that are not dictionaries are skipped without changing the reach.
    if (!annotation.isDictionary()) return;
    const std::optional<Rect> rect = rectangleOf(annotation.getKey("/Rect"));
    // Without a readable /Rect, no appearance can be placed.
    if (!rect || appearanceUnknown(annotation, rotation, newFieldAppearances)) {
        reach.setAnywhere();
        return;
    }
    QPDFObjectHandle appearances = annotation.getKey("/AP");
    if (appearances.isDictionary()) addNormalAppearanceReach(pdf, appearances.getKey("/N"), *rect, fonts, reach);
}

}  // namespace

// Transforms the four /BBox corners by /Matrix, takes their bounding box, then scales and shifts
// that box onto rect. With an identity matrix, a BBox of 0 0 100 50 and a rect of 10 20 210 120:
// sx = 2, sy = 2, tx = 10, ty = 20, giving {2, 0, 0, 2, 10, 20}.
Matrix appearanceMatrix(QPDFObjectHandle appearanceDictionary, const Rect& rect) {
    const Matrix m = matrixOf(appearanceDictionary.getKey("/Matrix")).value_or(Matrix{});
    const Rect box = rectangleOf(appearanceDictionary.getKey("/BBox")).value_or(Rect{});
    const Matrix::Point corners[] = {m.apply(box.left, box.bottom), m.apply(box.right, box.bottom),
                                     m.apply(box.left, box.top), m.apply(box.right, box.top)};
    Rect formed{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Matrix::Point& p : corners) {
        formed = {std::min(formed.left, p.x), std::min(formed.bottom, p.y), std::max(formed.right, p.x),
                  std::max(formed.top, p.y)};
    }
    const double sx = fitting(rect.width(), formed.width());
    const double sy = fitting(rect.height(), formed.height());
    const double tx = rect.left - formed.left * sx;
    const double ty = rect.bottom - formed.bottom * sy;
    // m, then the fitting scale and shift
    return {m.a * sx, m.b * sy, m.c * sx, m.d * sy, m.h * sx + tx, m.v * sy + ty};
}

// A page without /Annots adds nothing, and a non-array /Annots means anywhere. The
// /NeedAppearances test runs once per page, and the loop stops as soon as the reach is anywhere.
void addAnnotationTextReach(QPDF& pdf, QPDFPageObjectHelper page, int rotation, FontReachCache& fonts, TextReach& reach) {
    QPDFObjectHandle annotations = page.getObjectHandle().getKey("/Annots");
    if (annotations.isNull()) return;
    if (!annotations.isArray()) {
        reach.setAnywhere();
        return;
    }
    const bool newFieldAppearances = needsNewFieldAppearances(pdf);
    for (QPDFObjectHandle annotation : annotations.aitems()) {
        if (reach.anywhere()) return;
        addAnnotationReach(pdf, annotation, rotation, newFieldAppearances, fonts, reach);
    }
}

}  // namespace hostapp::engine
