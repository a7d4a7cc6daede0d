#pragma once

#include "cli/console.h"
#include "cli/host_session.h"
#include "cli/options.h"

namespace hostapp::cli {

// `quillmark remove FILE [-o PATH]`: takes every stamp this host made out of the document and
// saves it as `number` does (in place, or a copy with -o). Content of other programs stays.
// Answers the exit status (0 saved, 1 not).
int runRemoval(const Options& options, HostSession& session, Console& console);

}  // namespace hostapp::cli
