#pragma once

#include <string>
#include <vector>

#include "tables/stamped_texts.h"

// The progress line of a numbering job, made from each stamp as the host draws it:
// "file 2 of 3 (b.pdf): page 4 of 12, 41%". The percentage counts every file of the job as an
// equal share, of which the current file's pages so far are done.
namespace hostapp::cli {

class JobProgress {
public:
    // The job's files, absolute, in the order they are numbered.
    explicit JobProgress(std::vector<std::string> jobFiles);

    std::string lineFor(const tables::StampedDocument& document, const tables::StampedText& stamp) const;

private:
    std::size_t positionOf(const std::string& documentFile) const;

    std::vector<std::string> jobFiles_;
};

}  // namespace hostapp::cli
