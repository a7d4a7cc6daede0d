#include "host/help_and_environment.h"

#include <cstdint>

#include "resources/path_separator.h"
#include "resources/string_table.h"
#include "win/sys/cp932.h"
#include "win/sys/help_viewer.h"
#include "win/sys/known_folders.h"
#include "win/sys/reg_key_guard.h"
#include "win/sys/registry.h"
#include "win/ui/message_box.h"

namespace quillmark::host {

using namespace quillmark::resources;

namespace {

constexpr char kMessageTitle[] = "Quillmark";
// The shell hands paths out in buffers of this many bytes, the terminating zero included.
constexpr std::size_t kPathBufferSize = 260;

// A folder path written with backslashes, in this platform's form.
std::string withPlatformSeparators(std::string path) {
    for (char& c : path) {
        if (c == '\\') c = kPathSeparator;
    }
    return path;
}

// A text value of at most kPathBufferSize bytes, up to its first zero; nothing when it is
// missing or does not fit.
bool readTextValue(win::sys::RegKey key, const char* name, std::string& text) {
    char buffer[kPathBufferSize] = {};
    std::uint32_t size = sizeof buffer;
    if (win::sys::regQueryValueEx(key, name, nullptr, buffer, &size) != win::sys::kRegSuccess) return false;
    std::size_t length = 0;
    while (length < size && length < sizeof buffer && buffer[length] != '\0') ++length;
    text.assign(buffer, length);
    return true;
}

// Whether a value is the 32-bit number 1; missing, unreadable or of another size is not.
bool isSwitchedOn(win::sys::RegKey key, const char* name) {
    std::uint32_t value = 0;
    std::uint32_t size = sizeof value;
    return win::sys::regQueryValueEx(key, name, nullptr, &value, &size) == win::sys::kRegSuccess &&
           size == sizeof value && value == 1;
}

}  // namespace

std::string helpFilePath() {
    const std::string folder = win::sys::commonAppDataFolder();
    if (folder.empty() || folder.size() >= kPathBufferSize) return {};
    return folder + withPlatformSeparators(loadString(kStrHelpFolder)) + kPathSeparator + loadString(kStrHelpFileName);
}

void openHelpFile() {
    const std::string path = helpFilePath();
    win::sys::HelpWindowHandle window =
        path.empty() ? nullptr : win::sys::htmlHelp(nullptr, path, win::sys::kHhDisplayTopic, 0);
    if (window == nullptr) {
        win::ui::showMessageBox(nullptr, kHelpOpenFailedMessage, kMessageTitle,
                                win::ui::kMbOk | win::ui::kMbIconError);
    }
}

std::string hostSettingsKeyFor(const std::string& hostProgramFolder) {
    for (const char* release : {kHostRelease2020, kHostReleaseDC}) {
        if (win::sys::cp932Find(hostProgramFolder, release) != std::string::npos) {
            return std::string(kHostSettingsKeyPrefix) + release + kHostSettingsKeySuffix;
        }
    }
    return {};
}

bool sandboxAllowsPlugin() {
    using namespace win::sys;
    RegKeyGuard install;
    if (regOpenKeyEx(kHkeyLocalMachine, kHostInstallKey, RegAccess::Read, install.receive()) != kRegSuccess) {
        return true;
    }
    std::string programFolder;
    if (!readTextValue(install.get(), kHostInstallPathValue, programFolder)) return true;
    const std::string settingsKey = hostSettingsKeyFor(programFolder);
    RegKeyGuard settings;
    if (settingsKey.empty() ||
        regOpenKeyEx(kHkeyCurrentUser, settingsKey, RegAccess::Read, settings.receive()) != kRegSuccess) {
        return true;
    }
    return !(isSwitchedOn(settings.get(), kProtectedModeValue) && isSwitchedOn(settings.get(), kAppContainerValue));
}

std::string documentsFolder() { return win::sys::documentsFolder(); }

}  // namespace quillmark::host
