#pragma once

#include <string>
#include <vector>

#include "win/export.h"

// Starting a desktop program on a file or an address and leaving it running on its own, as the
// shell does when it opens a document: the services that open help files and web addresses
// use it. Paths and arguments are UTF-8.
namespace win::sys {

// The first of `names` found as an executable file in the folders of `searchPath` (a PATH
// value, folders separated by ':'), as a full path; empty text when none is found.
QMWIN_API std::string findProgram(const std::vector<std::string>& names, const std::string& searchPath);

// The same in the process's PATH.
QMWIN_API std::string findProgramOnPath(const std::vector<std::string>& names);

// Starts `program` (a full path) with `arguments`, detached from this process (it is not a
// child that must be waited for, and it outlives the caller). True when the program was
// started; false when it could not be (not executable, no processes left).
QMWIN_API bool startDetachedProgram(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace win::sys
