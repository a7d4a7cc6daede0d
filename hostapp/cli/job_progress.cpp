/*
 * Turns each stamp the host reports into one progress line for a numbering job. The constructor
 * keeps the job's files in order. lineFor finds the stamped document among them through
 * positionOf, and weighs every file as an equal share of the job. The current file's share is
 * filled by the fraction of its pages reached.
 */
#include "cli/job_progress.h"

#include <algorithm>
#include <filesystem>

namespace hostapp::cli {

JobProgress::JobProgress(std::vector<std::string> jobFiles) : jobFiles_(std::move(jobFiles)) {}

// Every document a job stamps is one of its files; any other counts as the last.
std::size_t JobProgress::positionOf(const std::string& documentFile) const {
    for (std::size_t i = 0; i < jobFiles_.size(); ++i) {
        std::error_code different;
        if (jobFiles_[i] == documentFile || std::filesystem::equivalent(jobFiles_[i], documentFile, different)) return i;
    }
    return jobFiles_.empty() ? 0 : jobFiles_.size() - 1;
}

std::string JobProgress::lineFor(const tables::StampedDocument& document, const tables::StampedText& stamp) const {
    const std::size_t fileCount = std::max<std::size_t>(jobFiles_.size(), 1);
    const std::size_t position = positionOf(document.path);
    const int pageCount = std::max(document.pageCount, 1);
    const int page = stamp.pageIndex + 1;
    // Example: position 1 of 3 files at page 4 of 12 gives (1 + 4/12) / 3 ≈ 0.444, shown as 44%
    // since the cast truncates; min caps the page at pageCount.
    const double done = (static_cast<double>(position) + static_cast<double>(std::min(page, pageCount)) / pageCount) /
                        static_cast<double>(fileCount);
    const int percent = static_cast<int>(done * 100.0);
    return "file " + std::to_string(position + 1) + " of " + std::to_string(fileCount) + " (" +
           std::filesystem::path(document.path).filename().string() + "): page " + std::to_string(page) + " of " +
           std::to_string(pageCount) + ", " + std::to_string(percent) + "%";
}

}  // namespace hostapp::cli
