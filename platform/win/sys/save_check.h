#pragma once

#include <string>

#include "win/export.h"
#include "win/sys/safe_save.h"

// What a save to a destination would meet before its first byte: the checks of the one checked
// save path (safe_save.h) that need no writing, for a dry run that writes nothing.
namespace win::sys {

// MissingFolder (no such folder), NotAFile (a folder or special file is in the way), ReadOnlyFile
// (the file is marked read-only or may not be written), AccessDenied (the folder may not be
// written), else a result that is ok. Path in UTF-8.
QMWIN_API SaveResult checkSaveDestination(const std::string& destination);

}  // namespace win::sys
