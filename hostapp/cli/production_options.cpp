/*
 * Refuses --dry-run or --log outside `number`, and --save-settings together with --dry-run,
 * answering the first refusal.
 */
#include "cli/production_options.h"

namespace hostapp::cli {

std::string checkProductionOptions(const Options& o) {
    if (o.command != Command::Number && (o.dryRun || o.log)) return "--dry-run and --log apply to the number command only";
    if (o.dryRun && o.saveSettings) return "--save-settings does not apply with --dry-run: a dry run writes no file";
    return {};
}

}  // namespace hostapp::cli
