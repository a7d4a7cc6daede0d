#pragma once

#include <optional>
#include <string>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include "engine/content_depth.h"
#include "engine/content_scan.h"
#include "engine/stamp_streams.h"

// The two edits a page needs to get new drawing on top of what it already shows.
namespace hostapp::engine {

// How the page's existing content nests its graphics states, and the operators that close what it
// leaves open (see ContentClosureFilter): a byte scan where it is sure, the tokenizer elsewhere.
struct ContentEnd {
    ContentDepth depth;
    std::string closing;
};

// Adds `operators` to the page, drawn after all of its existing content. The existing streams are
// left as they are; a stream in front saves the graphics state as often as the content may restore
// it (an unbalanced content can start with a stray Q) and a stream after it first closes what the
// content left open (a string, an array, an inline image, a text object: see ContentClosureFilter)
// and then restores everything, so neither a transformation nor a colour nor an unclosed q of the
// page reaches the new drawing.
// The new drawing is marked as a pagination artifact and saves and restores its own state; both
// streams carry the host's stamp mark (see stamp_mark.h). The streams come from `streams`: pages
// that need the same saves share one stream in front.
void drawAboveContent(QPDF& pdf, QPDFPageObjectHelper page, const std::string& operators, StampStreams& streams);
// The same where the content's end is known already (see contentEndOf).
void drawAboveContent(QPDF& pdf, QPDFPageObjectHelper page, const std::string& operators, StampStreams& streams,
                      const ContentEnd& end);
// The same with a stream in front of this page's own.
void drawAboveContent(QPDF& pdf, QPDFPageObjectHelper page, const std::string& operators);

ContentEnd contentEndOf(QPDFPageObjectHelper page);
// The same from a byte scan made already (see scanContent); without one, the tokenizer reads the page.
ContentEnd contentEndOf(QPDFPageObjectHelper page, const std::optional<ContentScan>& scan);

// Makes `font` (an indirect font dictionary) available to the page's content and returns its
// resource name ("/F2", ...). Inherited or shared resources are copied onto the page first, so no
// other page changes and the page keeps every resource it had. A font the page already lists
// keeps its name.
std::string addFontResource(QPDFPageObjectHelper page, QPDFObjectHandle font);

}  // namespace hostapp::engine
