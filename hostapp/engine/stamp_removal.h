#pragma once

#include <string>

#include <qpdf/QPDFPageObjectHelper.hh>

namespace hostapp::engine {

class Document;

// Takes the stamps this host made off a page: the content streams it added that carry its mark
// (see stamp_mark.h), the resources only those streams named, and the page resources it copied
// from the page tree when they are again the same as the inherited ones. The page's own content
// streams are not changed; content without the host's mark is never taken off. Answers the number
// of stamps taken off.
int removeOwnStamps(QPDFPageObjectHelper page);

struct StampRemoval {
    int stamps = 0;  // stamps taken off
    int pages = 0;   // pages that had any
};

// Takes this host's stamps off every page of the document; marks it modified when there were any.
// Raises DamagedFile when the page tree cannot be read.
StampRemoval removeOwnStamps(Document& document);

// The PDF file at `utf8Path` as it would be without this host's stamps, written in memory (the
// file is not changed); empty when it cannot be read.
std::string fileWithoutOwnStamps(const std::string& utf8Path);

}  // namespace hostapp::engine
