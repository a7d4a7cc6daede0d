#pragma once

#include <string>
#include <vector>

// Where the plug-in finds its help. It opens Varnwell/Quillmark/Quillmark.chm in the common
// application data folder (QUILLMARK_COMMON_APPDATA, else the installation's folder). A host run
// from the build tree, or from an installation under another prefix, has its help beside its
// program instead; the host looks there first and points the plug-in at the folder it found.
namespace hostapp::gui {

// The help file's place below a common application data folder.
inline constexpr char kHelpFileBelowAppData[] = "Varnwell/Quillmark/Quillmark.chm";

// The folders that may stand for the common application data folder, in the order they are
// tried: beside the program's folder, beside the plug-in's folder, then the installation's.
std::vector<std::string> helpFolderCandidates(const std::string& programFolder, const std::string& pluginFolder,
                                              const std::string& installedFolder);

// The first candidate that holds the help file; empty text when none does.
std::string folderHoldingHelp(const std::vector<std::string>& candidates);

// Sets QUILLMARK_COMMON_APPDATA to the first candidate holding the help file, unless the
// variable is set already. Answers the folder the plug-in will look in.
std::string pointPluginAtHelp(const std::vector<std::string>& candidates);

}  // namespace hostapp::gui
