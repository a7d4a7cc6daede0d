#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "win/export.h"

// The shell's verbs on a file or a web address, as ShellExecute offers them. Only "open" is
// known: the desktop's xdg-open opens the target, and for a web address sensible-browser does
// when xdg-open is missing. Tests and other front ends install their own opener.
namespace win::sys {

using ShellWindowHandle = void*;

// Show commands, numerically those of Windows.
inline constexpr int kSwShowNormal = 1;

// Results below or at kShellErrorLimit are errors, numerically those of Windows.
using ShellResult = std::intptr_t;
inline constexpr ShellResult kShellErrorLimit = 32;
inline constexpr ShellResult kShellFileNotFound = 2;     // empty target
inline constexpr ShellResult kShellNoAssociation = 31;   // no program opens it, or the verb is unknown
inline constexpr ShellResult kShellOpened = 42;          // any value above kShellErrorLimit is success

// Opens a target (UTF-8 path or address); true when a program took it.
using ShellOpener = std::function<bool(const std::string& utf8Target)>;

// Installs the opener for all later calls and answers the previous one; an empty function
// brings back the desktop's.
QMWIN_API ShellOpener setShellOpener(ShellOpener opener);

// Carries out `verb` ("open", or empty for it) on `file` (code page 932 path or address);
// parameters, folder and show command are accepted as Windows takes them. Answers a value above
// kShellErrorLimit on success.
QMWIN_API ShellResult shellExecute(ShellWindowHandle owner, const std::string& verb, const std::string& file,
                                   const std::string& parameters, const std::string& directory, int showCommand);

}  // namespace win::sys
