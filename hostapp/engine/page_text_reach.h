#pragma once

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include "engine/font_reach.h"
#include "engine/geometry.h"
#include "engine/text_reach.h"

namespace hostapp::engine {

// The host's stamp streams on a page that the text extraction does not see, as it reads the
// document's file: those made since the file was read (objects above the file's highest object
// number), or every one of them when the file is read without the host's stamps.
struct UnseenStamps {
    int highestFileObjectId = 0;
    bool all = false;
};

// A cheap first look at where text the page shows in its file can lie: it reads the page's
// content once with TextReachScanner, skipping the unseen stamp streams, and its annotations'
// appearances likewise (see annotation_text_reach.h). Every text box text extraction finds on the
// page lies within the answer, so an area the answer does not meet needs no extraction.
// `rotation` is the page's (0, 90, 180 or 270).
TextReach pageTextReach(QPDF& pdf, QPDFPageObjectHelper page, const UnseenStamps& unseen, FontReachCache& fonts,
                        int rotation);

// The same where the reach of the page's content (as the content scan found it before the
// stamping, see content_scan_ahead.h) is known already: only the annotations are read.
TextReach pageTextReach(QPDF& pdf, QPDFPageObjectHelper page, TextReach contentReach, FontReachCache& fonts,
                        int rotation);

// Some text of the page may lie in `area` (default user space): false only when none can.
bool textMayReach(QPDF& pdf, QPDFPageObjectHelper page, const Rect& area, const UnseenStamps& unseen,
                  FontReachCache& fonts, int rotation);

}  // namespace hostapp::engine
