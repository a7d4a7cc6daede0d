#pragma once

#include <string>

// Where an installed host finds its parts: relative to its own program file, as
// `cmake --install` and the Debian package lay them out under any prefix:
//
//   PREFIX/bin/quillmark, PREFIX/bin/quillmark-gui
//   PREFIX/lib/quillmark/QuillmarkPI.so (and the platform libraries beside it)
//   PREFIX/share/quillmark/ProgramData/... (the help, below the common application data folder)
//
// A program run from the build tree has no such neighbours and keeps the build's folders.
namespace hostapp::loader {

// The folder of the running program file (empty when the system does not say).
std::string programFolder();

// The plug-in folder: $QUILLMARK_PLUGIN_DIR when set, else PREFIX/lib/quillmark when it holds the
// plug-in, else `buildFolder` (the build's plug-in folder). PREFIX is the parent of `programFolder`.
std::string pluginFolder(const std::string& buildFolder, const std::string& programFolder = loader::programFolder());

// The installation's PREFIX/share/quillmark/ProgramData, or an empty text when there is none.
std::string installedDataFolder(const std::string& programFolder = loader::programFolder());

// Points the common application data folder (QUILLMARK_COMMON_APPDATA) at the installed data
// folder when there is one and nothing else was set.
void useInstalledDataFolder();

}  // namespace hostapp::loader
