#pragma once

#include <optional>
#include <string>
#include <vector>

// The log of a numbering job: one CSV record per file in the order of the job, saying what the file
// received and whether it was saved. UTF-8 with a byte order mark (spreadsheet programs then read
// the Japanese names right), RFC 4180 quoting, CR LF line ends, a header record:
//
//   file,first_text,last_text,pages_stamped,page_count,outcome,reason,dry_run
//
// `outcome` is "saved" or "not saved" (then `reason` says why); in a dry run it says what the real
// run would do, and `dry_run` is "yes" (else "no"), so a dry run's log and the real run's log of the
// same job differ in that column only.
namespace hostapp::tables {

class StampedTexts;

struct RunLogRow {
    std::string file;  // UTF-8
    std::string firstText, lastText;
    int pagesStamped = 0;
    std::optional<int> pageCount;  // unknown when the file could not be read
    bool saved = false;
    std::string reason;  // why it was not saved
};

// The row of a document file (UTF-8 system path) from the stamps recorded for it; its page count
// is read from the file when nothing was stamped. `saved` and `reason` are left for the caller.
RunLogRow runLogRowOf(const StampedTexts& stamps, const std::string& documentFile);

std::string runLogCsv(const std::vector<RunLogRow>& rows, bool dryRun);

// Writes the log through the checked save path; answers why it could not be written (Japanese,
// naming the file), else an empty text.
std::string writeRunLog(const std::string& path, const std::vector<RunLogRow>& rows, bool dryRun);

}  // namespace hostapp::tables
