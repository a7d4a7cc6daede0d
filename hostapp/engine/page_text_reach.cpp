#include "engine/page_text_reach.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/stamp_mark.h"
#include "engine/text_reach_scanner.h"

namespace hostapp::engine {

namespace {

// Annotation flag: the appearance keeps upright when the page is turned, so it covers another
// part of the page than its rectangle.
constexpr long long kNoRotateFlag = 16;
constexpr double kAnnotationMargin = 2;

// The page's content streams, or none when /Contents is neither a stream nor an array of them.
std::optional<std::vector<QPDFObjectHandle>> contentStreamsOf(QPDFPageObjectHelper& page) {
    QPDFObjectHandle contents = page.getObjectHandle().getKey("/Contents");
    if (contents.isStream()) return std::vector<QPDFObjectHandle>{contents};
    if (contents.isNull()) return std::vector<QPDFObjectHandle>{};
    if (!contents.isArray()) return std::nullopt;
    std::vector<QPDFObjectHandle> streams;
    for (QPDFObjectHandle item : contents.aitems()) {
        if (!item.isStream()) return std::nullopt;
        streams.push_back(item);
    }
    return streams;
}

bool isUnseen(QPDFObjectHandle stream, const UnseenStamps& unseen) {
    return hasStampMarkKey(stream) && (unseen.all || stream.getObjectID() > unseen.highestFileObjectId);
}

// Text the content shows may lie in the area.
bool contentMayReach(QPDF& pdf, QPDFPageObjectHelper& page, const Rect& area, const UnseenStamps& unseen,
                     FontReachCache& fonts) {
    std::optional<std::vector<QPDFObjectHandle>> streams = contentStreamsOf(page);
    if (!streams) return true;
    TextReachScanner scanner(pdf, page.getAttribute("/Resources", false), fonts, area);
    for (QPDFObjectHandle& stream : *streams) {
        if (isUnseen(stream, unseen)) continue;
        if (!stream.pipeStreamData(&scanner, 0, qpdf_dl_specialized, true)) return true;
        scanner.endOfStream();
        if (scanner.answered()) return true;
    }
    return scanner.mayReachArea();
}

bool rectangleMeets(QPDFObjectHandle rectangle, const Rect& area) {
    if (!rectangle.isArray() || rectangle.getArrayNItems() != 4) return true;
    double corners[4];
    for (int i = 0; i < 4; ++i) {
        QPDFObjectHandle item = rectangle.getArrayItem(i);
        if (!item.isInteger() && !item.isReal()) return true;
        corners[i] = item.getNumericValue();
    }
    const double left = std::min(corners[0], corners[2]) - kAnnotationMargin;
    const double right = std::max(corners[0], corners[2]) + kAnnotationMargin;
    const double bottom = std::min(corners[1], corners[3]) - kAnnotationMargin;
    const double top = std::max(corners[1], corners[3]) + kAnnotationMargin;
    return left <= area.right && area.left <= right && bottom <= area.top && area.bottom <= top;
}

// An annotation's appearance (a form field's value, a text box) is text of the page where it is drawn.
bool annotationsMayReach(QPDFPageObjectHelper& page, const Rect& area, int rotation) {
    QPDFObjectHandle annotations = page.getObjectHandle().getKey("/Annots");
    if (annotations.isNull()) return false;
    if (!annotations.isArray()) return true;
    for (QPDFObjectHandle annotation : annotations.aitems()) {
        if (!annotation.isDictionary()) continue;
        QPDFObjectHandle flags = annotation.getKey("/F");
        const bool upright = flags.isInteger() && (flags.getIntValue() & kNoRotateFlag) != 0;
        if ((upright && rotation != 0) || rectangleMeets(annotation.getKey("/Rect"), area)) return true;
    }
    return false;
}

}  // namespace

bool textMayReach(QPDF& pdf, QPDFPageObjectHelper page, const Rect& area, const UnseenStamps& unseen,
                  FontReachCache& fonts, int rotation) {
    try {
        return annotationsMayReach(page, area, rotation) || contentMayReach(pdf, page, area, unseen, fonts);
    } catch (...) {
        return true;  // a page the library cannot read through is for the text extraction to judge
    }
}

}  // namespace hostapp::engine
