#pragma once

#include <string>

// A dry run writes no document: each save or copy the host is asked for is checked as far as that
// needs no writing (the destination's folder, a read-only file, a document the reader could not
// read whole) and recorded among the host's saves as one that would be made.
namespace hostapp::tables {

class Host;
struct HostDocument;

// Rehearses a save of `document` to `destination` (UTF-8 system path); `copy` when the document
// stays bound to its own file (a backup, a copy with -o). Records the outcome and, when a check
// fails, raises the EngineError the real save would raise.
void rehearseSave(Host& host, HostDocument& document, const std::string& destination, bool copy);

}  // namespace hostapp::tables
