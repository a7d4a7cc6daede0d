/*
 * Turns the FileOutcome of each file, with the host's records of stamped texts and saves, into the
 * closing report lines and the run-log rows. Records are matched to outcomes by file identity, not
 * by spelling; a dry run adds backup lines found among rehearsed saves, followed by a summary of
 * the pages stamped.
 */
#include "cli/job_outcomes.h"

#include <algorithm>
#include <filesystem>

namespace hostapp::cli {
namespace {

// Equal strings match at once; otherwise filesystem identity, where a missing file sets the error
// code and compares unequal instead of throwing.
bool sameFile(const std::string& a, const std::string& b) {
    std::error_code different;
    return a == b || std::filesystem::equivalent(a, b, different);
}

// The first stamped document whose path is `file`, or null.
const tables::StampedDocument* stampsOf(const tables::Host& host, const std::string& file) {
    for (const tables::StampedDocument& document : host.stampedTexts().documents()) {
        if (sameFile(document.path, file)) return &document;
    }
    return nullptr;
}

// "pages 1-12, "- 1 / 12 -" … "- 12 / 12 -"", or that no page was stamped.
std::string whatWasStamped(const tables::StampedDocument* stamped) {
    if (stamped == nullptr || stamped->stamps.empty()) return "no page stamped";
    // The page range comes from the lowest and highest page index, while the quoted texts are the
    // first and last recorded stamps.
    const auto [lowest, highest] = std::minmax_element(
        stamped->stamps.begin(), stamped->stamps.end(),
        [](const tables::StampedText& a, const tables::StampedText& b) { return a.pageIndex < b.pageIndex; });
    const int first = lowest->pageIndex + 1;
    const int last = highest->pageIndex + 1;
    std::string pages = first == last ? "page " + std::to_string(first)
                                      : "pages " + std::to_string(first) + "-" + std::to_string(last);
    // A count is added when pagesStamped() differs from the span, e.g. 3 for a span of 1-5 gives
    // "pages 1-5 (3 pages)".
    if (stamped->pagesStamped() != last - first + 1) pages += " (" + std::to_string(stamped->pagesStamped()) + " pages)";
    return pages + ", \"" + stamped->stamps.front().text + "\" … \"" + stamped->stamps.back().text + "\"";
}

std::vector<std::string> backupLines(const tables::Host& host, const FileOutcome& outcome) {
    std::vector<std::string> lines;
    for (const tables::SaveRecord& record : host.saves()) {
        // Only rehearsed, successful saves that copy this document, other than the save that
        // produced savedFile itself.
        if (record.saved && record.rehearsed && !record.copyOf.empty() && record.path != outcome.savedFile &&
            sameFile(record.copyOf, outcome.documentFile)) {
            lines.push_back("would back up " + outcome.shownPath + " to " + record.path);
        }
    }
    return lines;
}

}  // namespace

std::string absolutePath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // If the path cannot be made absolute it is returned unchanged; lexically_normal drops "." and
    // ".." parts without reading the disk.
    return error ? path : absolute.lexically_normal().string();
}

std::vector<std::string> outcomeLines(const tables::Host& host, const FileOutcome& outcome, bool dryRun) {
    // Failures report why in every mode; a real save gets one line; a dry run lists backups first,
    // then the summary.
    if (!outcome.saved) return {"not saved " + outcome.shownPath + ": " + outcome.why};
    if (!dryRun) return {"saved " + outcome.shownPath};
    std::vector<std::string> lines = backupLines(host, outcome);
    lines.push_back("would save " + outcome.shownPath + ": " + whatWasStamped(stampsOf(host, outcome.documentFile)));
    return lines;
}

std::vector<tables::RunLogRow> runLogRows(const tables::Host& host, const std::vector<FileOutcome>& outcomes) {
    std::vector<tables::RunLogRow> rows;
    for (const FileOutcome& outcome : outcomes) {
        // The row is built from the document's stamped texts, then points at the file that holds
        // them.
        tables::RunLogRow row = tables::runLogRowOf(host.stampedTexts(), outcome.documentFile);
        row.file = outcome.savedFile;
        row.saved = outcome.saved;
        row.reason = outcome.why;
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace hostapp::cli
