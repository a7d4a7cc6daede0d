/*
 * Decides where the plug-in finds its help. The candidate folders are built from the program's,
 * the plug-in's and the installation's folders. The first one that holds the help file is then put
 * into the environment variable the plug-in reads, unless that variable already names a folder.
 */
#include "gui/help_location.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "win/sys/cp932.h"
#include "win/sys/known_folders.h"

namespace hostapp::gui {
namespace {

constexpr char kAppDataVariable[] = "QUILLMARK_COMMON_APPDATA";

std::string besideFolder(const std::string& folder, const char* relative) {
    // A missing folder gives empty text, which helpFolderCandidates leaves out.
    if (folder.empty()) return {};
    // "/opt/q/bin" with "../ProgramData" becomes "/opt/q/ProgramData".
    return (std::filesystem::path(folder) / relative).lexically_normal().string();
}

}  // namespace

std::vector<std::string> helpFolderCandidates(const std::string& programFolder, const std::string& pluginFolder,
                                              const std::string& installedFolder) {
    std::vector<std::string> candidates;
    for (const std::string& folder : {besideFolder(programFolder, "../ProgramData"),
                                      besideFolder(pluginFolder, "../ProgramData"),
                                      besideFolder(programFolder, "../share/quillmark/ProgramData"),
                                      installedFolder}) {
        if (!folder.empty()) candidates.push_back(folder);
    }
    return candidates;
}

std::string folderHoldingHelp(const std::vector<std::string>& candidates) {
    for (const std::string& folder : candidates) {
        std::error_code error;
        // The error_code overload makes an unreadable folder count as not holding the help,
        // instead of throwing.
        if (std::filesystem::is_regular_file(std::filesystem::path(folder) / kHelpFileBelowAppData, error)) {
            return folder;
        }
    }
    return {};
}

std::string pointPluginAtHelp(const std::vector<std::string>& candidates) {
    const char* chosen = std::getenv(kAppDataVariable);
    // A non-empty value already set wins and is answered unchanged, without looking at the
    // candidates.
    if (chosen != nullptr && *chosen != '\0') return chosen;
    const std::string found = folderHoldingHelp(candidates);
    // Reached only when the variable is unset or empty; without a candidate holding the help, it
    // stays as it is.
    if (!found.empty()) ::setenv(kAppDataVariable, found.c_str(), 1);
    // The folder comes from commonAppDataFolder in CP932 and is answered in UTF-8.
    return win::sys::cp932ToUtf8(win::sys::commonAppDataFolder());
}

}  // namespace hostapp::gui
