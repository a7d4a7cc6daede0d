#pragma once

#include <string>

// Services of the operating system rather than of the PDF host: the plug-in's help file, the
// check whether the host runs its protected mode in an AppContainer sandbox (where the plug-in
// refuses its commands), and the user's documents folder.
namespace quillmark::host {

// Registry locations of the sandbox check (key paths use the registry's own backslashes).
inline constexpr char kHostInstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Acrobat.exe";
inline constexpr char kHostInstallPathValue[] = "Path";
inline constexpr char kHostSettingsKeyPrefix[] = "SOFTWARE\\Adobe\\Adobe Acrobat\\";
inline constexpr char kHostSettingsKeySuffix[] = "\\Privileged";
inline constexpr char kHostRelease2020[] = "2020";
inline constexpr char kHostReleaseDC[] = "DC";
inline constexpr char kProtectedModeValue[] = "bProtectedMode";
inline constexpr char kAppContainerValue[] = "bEnableProtectedModeAppContainer";

// Shown when the help file cannot be opened, whatever the reason.
inline constexpr char kHelpOpenFailedMessage[] =
    "HELP_ファイルを開くことができません。\n保護モードを無効にしてください。";

// The help file: the common application data folder, the plug-in's folder below it (string
// 150, its backslashes turned into this platform's separator) and the file name (string 151).
// Empty text when the common application data folder is unknown or longer than a path may be.
std::string helpFilePath();

// Shows the help file's default topic, or the message above when that fails.
void openHelpFile();

// The host settings key of the sandbox values for the host's program folder: the one of the
// release named in the folder ("2020" before "DC"), or empty text when it names neither.
std::string hostSettingsKeyFor(const std::string& hostProgramFolder);

// False only when the host's protected mode and its AppContainer mode are both switched on.
// Anything that cannot be read counts as allowed.
bool sandboxAllowsPlugin();

// The current user's documents folder, or empty text.
std::string documentsFolder();

}  // namespace quillmark::host
