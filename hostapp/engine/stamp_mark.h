#pragma once

#include <string>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

// The mark this host puts on everything it adds to a page for a stamp, so that its own stamps can
// be found again (to replace or remove them) and those of other programs are never touched. The
// drawing is a pagination artifact whose properties carry the host's key, and each content stream
// the host adds for it (the stamp, and the one in front that saves the page's graphics state)
// carries the same key in its stream dictionary.
namespace hostapp::engine {

// The private key of the marked-content properties and of the stream dictionaries.
inline constexpr char kStampMarkKey[] = "/QMStamp";

// The operators that open a stamp's marked content; viewers still see a pagination artifact.
inline constexpr char kStampMarkedContentBegin[] = "/Artifact <</Type /Pagination /QMStamp 1>> BDC\n";

// A new content stream of `pdf` holding `bytes`, with the host's key in its dictionary.
QPDFObjectHandle newMarkedStream(QPDF& pdf, const std::string& bytes);

// The stream carries the host's key in its dictionary.
bool hasStampMarkKey(QPDFObjectHandle stream);

}  // namespace hostapp::engine
