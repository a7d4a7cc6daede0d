/*
 * Builds and writes the CSV log of a numbering job. runLogRowOf finds a file's recorded stamps,
 * first by exact key and then by filesystem equivalence, and takes the texts and counts from them;
 * it opens the file only to count pages when nothing was stamped. The caller fills saved and
 * reason, runLogCsv turns the rows into BOM-prefixed CSV with a header, and writeRunLog writes
 * that text through saveFile, turning a failure into a message.
 */
#include "tables/run_log.h"

#include <filesystem>

#include "engine/document.h"
#include "tables/csv_text.h"
#include "tables/stamped_texts.h"
#include "win/sys/safe_save.h"

namespace hostapp::tables {
namespace {

// Put before the header record, once per log.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

const StampedDocument* stampsOf(const StampedTexts& stamps, const std::string& file) {
    if (const StampedDocument* found = stamps.find(file)) return found;
    for (const StampedDocument& document : stamps.documents()) {
        std::error_code different;
        // With an error_code, a missing or unreadable path simply does not match instead of
        // throwing.
        if (std::filesystem::equivalent(document.path, file, different)) return &document;
    }
    return nullptr;
}

std::optional<int> pageCountOfFile(const std::string& file) {
    try {
        // Any failure, of any exception type, leaves the page count unknown, which becomes an
        // empty page_count field.
        return engine::Document::open(file)->pageCount();
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

RunLogRow runLogRowOf(const StampedTexts& stamps, const std::string& documentFile) {
    RunLogRow row;
    row.file = documentFile;
    const StampedDocument* stamped = stampsOf(stamps, documentFile);
    if (stamped == nullptr || stamped->stamps.empty()) {
        row.pageCount = pageCountOfFile(documentFile);
        return row;
    }
    // Example: stamps recorded as 001, 002 and 003 give first_text 001 and last_text 003, in
    // recorded order.
    row.firstText = stamped->stamps.front().text;
    row.lastText = stamped->stamps.back().text;
    row.pagesStamped = stamped->pagesStamped();
    row.pageCount = stamped->pageCount;
    return row;
}

std::string runLogCsv(const std::vector<RunLogRow>& rows, bool dryRun) {
    std::string csv = kByteOrderMark;
    csv += csvRecord({"file", "first_text", "last_text", "pages_stamped", "page_count", "outcome", "reason", "dry_run"});
    for (const RunLogRow& row : rows) {
        // An unknown page count is written as an empty field; pages_stamped stays 0 for a file
        // with no stamps.
        csv += csvRecord({row.file, row.firstText, row.lastText, std::to_string(row.pagesStamped),
                          row.pageCount ? std::to_string(*row.pageCount) : std::string(),
                          row.saved ? "saved" : "not saved", row.reason, dryRun ? "yes" : "no"});
    }
    return csv;
}

std::string writeRunLog(const std::string& path, const std::vector<RunLogRow>& rows, bool dryRun) {
    const std::string csv = runLogCsv(rows, dryRun);
    const win::sys::SaveResult result =
        win::sys::saveFile(path, [&](win::sys::SaveSink& sink) { return sink.write(csv.data(), csv.size()); });
    // An empty text means the log was written.
    return result.ok() ? std::string() : win::sys::describeSaveFailure(result, path);
}

}  // namespace hostapp::tables
