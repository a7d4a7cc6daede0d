#include "engine/page_text_reach.h"

#include <optional>
#include <vector>

#include "engine/annotation_text_reach.h"
#include "engine/stamp_mark.h"
#include "engine/text_reach_scanner.h"

namespace hostapp::engine {

namespace {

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

}  // namespace

bool textMayReach(QPDF& pdf, QPDFPageObjectHelper page, const Rect& area, const UnseenStamps& unseen,
                  FontReachCache& fonts, int rotation) {
    try {
        return contentMayReach(pdf, page, area, unseen, fonts) || annotationsMayReach(pdf, page, area, rotation, fonts);
    } catch (...) {
        return true;  // a page the library cannot read through is for the text extraction to judge
    }
}

}  // namespace hostapp::engine
