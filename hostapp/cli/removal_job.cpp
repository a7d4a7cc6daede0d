/*
 * Runs `remove`: it opens the input, takes this host's stamps out through the engine, reports the
 * count, then saves in place or to -o, noting each outcome on the console.
 */
#include "cli/removal_job.h"

#include <exception>

#include "engine/stamp_removal.h"
#include "hostsdk/host_error.h"

namespace hostapp::cli {
namespace {

// 3 stamps on 1 page gives "removed 3 stamps from 1 page".
std::string describeRemoval(const engine::StampRemoval& removal) {
    if (removal.stamps == 0) return "no stamps of quillmark found";
    return "removed " + std::to_string(removal.stamps) + (removal.stamps == 1 ? " stamp" : " stamps") + " from " +
           std::to_string(removal.pages) + (removal.pages == 1 ? " page" : " pages");
}

}  // namespace

int runRemoval(const Options& options, HostSession& session, Console& console) {
    // Messages name the file that would be written, the -o path when one is given.
    const std::string target = options.output.value_or(options.input);
    // A failed open also reports the target as not saved, so each run ends with a line about it.
    if (std::string why = session.openDocument(options.input); !why.empty()) {
        console.note("cannot open " + options.input + ": " + why);
        console.note("not saved " + target + ": " + why);
        return 1;
    }
    tables::HostDocView* view = session.host().documents().activeView();
    engine::StampRemoval removal;
    try {
        // An exception from the engine means nothing is saved and the status is 1.
        removal = engine::removeOwnStamps(*view->document->engine);
    } catch (const std::exception& error) {
        console.note("not saved " + target + ": " + error.what());
        return 1;
    }
    console.note(describeRemoval(removal));
    // A document without stamps is left as it is; a copy of it is still written.
    if (removal.stamps == 0 && !options.output) {
        console.note("unchanged " + target);
        return 0;
    }
    // An empty output saves over the input.
    const std::string why = session.saveActiveDocument(options.output);
    console.note(why.empty() ? "saved " + target : "not saved " + target + ": " + why);
    return why.empty() ? 0 : 1;
}

}  // namespace hostapp::cli
