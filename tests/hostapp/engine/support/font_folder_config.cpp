/*
 * Writes a fonts.conf into the object's own temporary folder, naming the given font folder and a
 * cache folder inside that temporary folder, and sets FONTCONFIG_FILE to it. dir_ is declared
 * before environment_, so it already exists when the initialiser calls dir_.file, and it is
 * destroyed after environment_.
 */
#include "hostapp/engine/support/font_folder_config.h"

#include "hostapp/engine/support/pdf_fixtures.h"

namespace hostapp::engine::testing {

FontFolderConfig::FontFolderConfig(const std::string& fontFolder)
    : environment_("FONTCONFIG_FILE", dir_.file("fonts.conf")) {
    writeFileBytes(dir_.file("fonts.conf"),
                   "<?xml version=\"1.0\"?>\n"
                   "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                   "<fontconfig>\n"
                   "  <dir>" + fontFolder + "</dir>\n"
                   "  <cachedir>" + dir_.file("cache") + "</cachedir>\n"
                   "</fontconfig>\n");
}

}  // namespace hostapp::engine::testing
