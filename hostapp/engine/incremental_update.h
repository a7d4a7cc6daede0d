#pragma once

#include <sys/types.h>

#include <optional>
#include <set>
#include <string>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjGen.hh>

#include "win/sys/safe_save.h"

// Saving in place as an incremental update: the objects that changed or were added are appended to
// the file with a cross-reference section of their own, so the cost follows what changed and not
// the size of the file. The earlier revisions stay in the file as they were.
namespace hostapp::engine {

// The file's last revision as far as an update needs it.
struct RevisionBase {
    off_t length = 0;              // bytes of the file
    off_t lastXrefOffset = 0;      // where its newest cross-reference section starts
    bool xrefStream = false;       // that section is a cross-reference stream (else a table)
    int highestObjectId = 0;       // objects above this id are new
    long long size = 0;            // the trailer's /Size
};

// The revision an update can build on, read from the open file `fd` that `pdf` was read from, or
// nothing when an update would not be sound and the file has to be rewritten whole: an encrypted or
// linearized file, one that does not start with its header or whose end is not a clean trailer
// (startxref, %%EOF) pointing at a cross-reference section, a table that also names a stream
// (hybrid), or a file the reader had to repair. `why` gets the reason.
// `highestObjectId` is the highest object number the file's revisions use.
std::optional<RevisionBase> appendableRevision(QPDF& pdf, int fd, int highestObjectId, std::string& why);

// The highest object number in the file's cross-reference sections.
int highestObjectIdOf(QPDF& pdf);

// The bytes that append the objects `changed` (objects of the file that were changed) and every
// object made since the file was read, with a new cross-reference section of the same kind as
// the last one and a trailer carrying /Root, /Info and /ID over, /Prev pointing at the last section.
// The final tail names the new section; the provisional one names the old section again.
// `highestObjectId` gets the highest object number of the file once the update is appended.
win::sys::AppendedUpdate buildIncrementalUpdate(QPDF& pdf, const RevisionBase& base,
                                                const std::set<QPDFObjGen>& changed, int& highestObjectId);

}  // namespace hostapp::engine
