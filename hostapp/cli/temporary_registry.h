#pragma once

#include <optional>
#include <string>

#include "cli/scratch_folder.h"

// A command-line run is reproducible: unless asked for the stored settings, the registry
// stand-in is pointed at a fresh empty folder for the run (and the folder removed after), so
// the dialog starts from its built-in defaults, not from what an earlier session stored.
namespace hostapp::cli {

class TemporaryRegistry {
public:
    TemporaryRegistry();  // sets QUILLMARK_REGISTRY_DIR to a new empty folder
    // The same, with a copy of the hive files of `storedFolder` in it: a dry run reads the stored
    // settings and whatever it writes lands in the copy.
    explicit TemporaryRegistry(const std::string& storedFolder);
    ~TemporaryRegistry();  // puts the previous value back; the folder goes with folder_
    TemporaryRegistry(const TemporaryRegistry&) = delete;
    TemporaryRegistry& operator=(const TemporaryRegistry&) = delete;

    // Empty when no folder could be made (the registry then stays where it was).
    const std::string& folder() const { return folder_.path(); }

private:
    ScratchFolder folder_;
    std::optional<std::string> previous_;
};

}  // namespace hostapp::cli
