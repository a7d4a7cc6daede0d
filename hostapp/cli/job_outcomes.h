#pragma once

#include <string>
#include <vector>

#include "tables/host.h"
#include "tables/run_log.h"

// What each file of a numbering job came to, in the order of the job: the lines that end a run
// ("saved PATH", "not saved PATH: why"; in a dry run "would back up PATH to BACKUP" and
// "would save PATH: pages 1-12, "first" … "last""), and the rows of its log.
namespace hostapp::cli {

struct FileOutcome {
    std::string shownPath;     // as the command line named it (the -o copy for the first file)
    std::string documentFile;  // absolute: the document whose pages were stamped
    std::string savedFile;     // absolute: the file that holds the stamps once saved
    bool saved = false;
    std::string why;  // why it was not saved
};

// A path made absolute and normal, as the host records the files it stamps and saves.
std::string absolutePath(const std::string& path);

// The lines for one file; `dryRun` words them as what would happen.
std::vector<std::string> outcomeLines(const tables::Host& host, const FileOutcome& outcome, bool dryRun);

std::vector<tables::RunLogRow> runLogRows(const tables::Host& host, const std::vector<FileOutcome>& outcomes);

}  // namespace hostapp::cli
