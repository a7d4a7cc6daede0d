#pragma once

#include <string>

#include "cli/options.h"

// The options of production runs: --dry-run (the whole job, nothing written) and --log FILE (a
// CSV line per file of the job). They apply to `number` only, and a dry run saves no settings file.
namespace hostapp::cli {

// What is wrong with how these options are combined with the others; empty when nothing is.
std::string checkProductionOptions(const Options& options);

}  // namespace hostapp::cli
