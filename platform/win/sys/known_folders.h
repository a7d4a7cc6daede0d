#pragma once

#include <string>

#include "win/export.h"

// The shell's special folders. Paths come back in code page 932, without a trailing separator,
// or as empty text when there is none that code page 932 can name.
namespace win::sys {

// The current user's documents folder: the XDG documents directory (environment variable
// XDG_DOCUMENTS_DIR, else the entry of $XDG_CONFIG_HOME/user-dirs.dirs or
// ~/.config/user-dirs.dirs), else ~/Documents, else the home folder; the first of them that
// is an existing folder.
QMWIN_API std::string documentsFolder();

// The installation's common application data folder (the place of C:\ProgramData): the
// environment variable QUILLMARK_COMMON_APPDATA when set, else the folder the build chose
// (QUILLMARK_COMMON_APPDATA_DEFAULT), else /usr/local/share/quillmark/ProgramData. It is
// neither checked nor created.
QMWIN_API std::string commonAppDataFolder();

// The user's home folder in UTF-8 ($HOME, else the password database), or empty text.
// For the library's own use.
std::string userHomeFolder();

}  // namespace win::sys
