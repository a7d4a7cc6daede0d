/*
 * Bounds where a page's text can lie, for pages whose text extraction can then be skipped. It
 * scans the page's content streams, leaving out the host's stamp streams that extraction does not
 * see, and then adds its annotations' appearances. Any failure widens the answer to anywhere,
 * never narrows it.
 */
#include "engine/page_text_reach.h"

#include <optional>
#include <vector>

#include "engine/annotation_text_reach.h"
#include "engine/content_scan.h"
#include "engine/stamp_mark.h"
#include "engine/text_reach_resources.h"
#include "engine/text_reach_scanner.h"

namespace hostapp::engine {

namespace {

// Example: with highestFileObjectId 120, a marked stream numbered 121 is skipped and one numbered
// 95 is scanned; an unmarked stream is always scanned.
bool isUnseen(QPDFObjectHandle stream, const UnseenStamps& unseen) {
    return hasStampMarkKey(stream) && (unseen.all || stream.getObjectID() > unseen.highestFileObjectId);
}

// Where the text the content shows can lie.
void addContentReach(QPDF& pdf, QPDFPageObjectHelper& page, const UnseenStamps& unseen, FontReachCache& fonts,
                     TextReach& reach) {
    std::optional<std::vector<QPDFObjectHandle>> streams = contentStreamsOf(page);
    // Without a list of content streams, nothing can be ruled out.
    if (!streams) {
        reach.setAnywhere();
        return;
    }
    const TextReachResources resources = textReachResourcesOf(pdf, page.getAttribute("/Resources", false), fonts);
    TextReachScanner scanner(resources, reach);
    for (QPDFObjectHandle& stream : *streams) {
        if (isUnseen(stream, unseen)) continue;
        // A stream that cannot be decoded makes the scanner give up instead of being passed over,
        // and decoding warnings are suppressed.
        if (!stream.pipeStreamData(&scanner, 0, qpdf_dl_specialized, true)) scanner.giveUp();
        scanner.endOfStream();
        // Once the scanner's reach is anywhere, the remaining streams cannot change it.
        if (scanner.anywhere()) return;
    }
    // Reached only when no stream made the reach anywhere.
    scanner.reach();
}

}  // namespace

TextReach pageTextReach(QPDF& pdf, QPDFPageObjectHelper page, const UnseenStamps& unseen, FontReachCache& fonts,
                        int rotation) {
    TextReach reach;
    try {
        addContentReach(pdf, page, unseen, fonts, reach);
        addAnnotationTextReach(pdf, page, rotation, fonts, reach);
    } catch (...) {
        reach.setAnywhere();  // a page the library cannot read through is for the text extraction to judge
    }
    return reach;
}

// The content reach is taken by value; the annotations' reach is added to it and it is returned.
TextReach pageTextReach(QPDF& pdf, QPDFPageObjectHelper page, TextReach contentReach, FontReachCache& fonts,
                        int rotation) {
    try {
        addAnnotationTextReach(pdf, page, rotation, fonts, contentReach);
    } catch (...) {
        contentReach.setAnywhere();
    }
    return contentReach;
}

bool textMayReach(QPDF& pdf, QPDFPageObjectHelper page, const Rect& area, const UnseenStamps& unseen,
                  FontReachCache& fonts, int rotation) {
    return pageTextReach(pdf, page, unseen, fonts, rotation).meets(area);
}

}  // namespace hostapp::engine
