#pragma once

#include <string>

#include "cli/console.h"
#include "cli/host_session.h"

// The commands that show a list of the plug-in's and then leave it: the page size list of a
// document, and the font list of the page numbering dialog.
namespace hostapp::cli {

// `quillmark sizes FILE`: a heading, then one row per run of equal pages, cells tab-separated.
int runSizes(const std::string& file, HostSession& session, Console& console);

// `quillmark fonts`: one line per entry of the font list: display name, a tab, font name.
int runFonts(HostSession& session, Console& console);

}  // namespace hostapp::cli
