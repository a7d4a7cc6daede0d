/*
 * Maps the shell's open verb onto the desktop. The code page 932 name is converted to UTF-8 and
 * handed to the installed opener, or else to a detached xdg-open, with sensible-browser as the
 * fallback for web addresses.
 */
#include "win/sys/shell_open.h"

#include <utility>

#include "win/sys/cp932.h"
#include "win/sys/program_launch.h"

namespace win::sys {
namespace {

ShellOpener& installedOpener() {
    // A function-local static exists on first use, so setShellOpener and shellExecute share it
    // whatever the initialisation order.
    static ShellOpener opener;
    return opener;
}

bool isWebAddress(const std::string& target) {
    return target.starts_with("http://") || target.starts_with("https://");
}

bool openWithDesktop(const std::string& utf8Target) {
    std::string program = findProgramOnPath({"xdg-open"});
    if (program.empty() && isWebAddress(utf8Target)) program = findProgramOnPath({"sensible-browser"});
    return !program.empty() && startDetachedProgram(program, {utf8Target});
}

}  // namespace

ShellOpener setShellOpener(ShellOpener opener) { return std::exchange(installedOpener(), std::move(opener)); }

ShellResult shellExecute(ShellWindowHandle, const std::string& verb, const std::string& file, const std::string&,
                         const std::string&, int) {
    // An empty verb counts as "open"; any other verb is refused before the target is looked at.
    if (!verb.empty() && verb != "open") return kShellNoAssociation;
    if (file.empty()) return kShellFileNotFound;
    const std::string target = cp932ToUtf8(file);
    const ShellOpener& opener = installedOpener();
    // An empty installed function falls through to the desktop programs.
    bool opened = opener ? opener(target) : openWithDesktop(target);
    return opened ? kShellOpened : kShellNoAssociation;
}

}  // namespace win::sys
