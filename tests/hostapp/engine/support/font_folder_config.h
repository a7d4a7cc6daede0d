#pragma once

#include <string>

#include "support/scoped_environment.h"
#include "support/temp_dir.h"

namespace hostapp::engine::testing {

// A fontconfig configuration that sees one folder and nothing else, in force (FONTCONFIG_FILE)
// for the life of the object: a catalogue built meanwhile with listSystemFonts() lists the fonts
// of that folder alone. Its cache goes to a temporary folder of its own.
class FontFolderConfig {
public:
    explicit FontFolderConfig(const std::string& fontFolder);

private:
    testsupport::TempDir dir_;
    testsupport::ScopedEnvironment environment_;
};

}  // namespace hostapp::engine::testing
