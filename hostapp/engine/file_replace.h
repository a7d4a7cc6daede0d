#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace hostapp::engine {

// Replaces `destination` (or creates it) with what `write` puts into a stream, so that the old file
// stays byte for byte as it was unless the new one is complete: the content goes to a temporary
// file in the same folder, which gets `mode`, is flushed to disk and only then renamed over the
// destination. `beforeRename` (when set) runs between the flush and the rename. Raises WriteFailed;
// the temporary file never stays behind.
void replaceFile(const std::string& destination, unsigned mode, const std::function<void(std::FILE*)>& write,
                 const std::function<void(const std::string& temporary, const std::string& destination)>& beforeRename);

// The permission bits a new file gets from this process (0666 less the umask).
unsigned newFileMode();

}  // namespace hostapp::engine
