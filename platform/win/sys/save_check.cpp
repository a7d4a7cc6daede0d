/*
 * Answers what a save to a path would meet before writing, using only stat and access checks. The
 * destination's folder must exist and be a folder, and an existing destination must be a regular
 * file with a write bit that may be written. The folder itself must accept new entries. Each
 * refusal carries its failure, the Prepare step and an errno value; a default result means nothing
 * stood in the way.
 */
#include "win/sys/save_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fcntl.h>

namespace win::sys {
namespace {

SaveResult refused(SaveFailure failure, int error) { return {failure, SaveStep::Prepare, error}; }

std::string folderOf(const std::string& path) {
    // Splits at the last slash: "/a/b.txt" gives "/a", "/b.txt" gives "/" because the slash is at
    // 0, and "b.txt" gives "." for the working folder.
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// AT_EACCESS checks with the effective user and group ids, the ones an actual write would use.
bool mayWrite(const std::string& path) { return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

}  // namespace

SaveResult checkSaveDestination(const std::string& destination) {
    if (destination.empty()) return refused(SaveFailure::MissingFolder, ENOENT);
    const std::string folder = folderOf(destination);
    struct stat folderInfo {};
    if (::stat(folder.c_str(), &folderInfo) != 0) return refused(SaveFailure::MissingFolder, errno);
    if (!S_ISDIR(folderInfo.st_mode)) return refused(SaveFailure::MissingFolder, ENOTDIR);
    struct stat existing {};
    if (::stat(destination.c_str(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode)) return refused(SaveFailure::NotAFile, EISDIR);
        // The 0222 test refuses a file with no write bit at all, even for a user whom faccessat
        // would still let write.
        if ((existing.st_mode & 0222) == 0 || !mayWrite(destination)) return refused(SaveFailure::ReadOnlyFile, EACCES);
    }
    // A save writes a new file beside the destination and renames it: the folder must take it.
    if (!mayWrite(folder)) return refused(SaveFailure::AccessDenied, EACCES);
    return {};
}

}  // namespace win::sys
