#pragma once

#include <string>

namespace testsupport {

// The whole content of a file (UTF-8 system path); throws when it cannot be read.
std::string readFileBytes(const std::string& path);
// Replaces the content of a file, making it when it is missing; throws when it cannot be written.
void writeFileBytes(const std::string& path, const std::string& bytes);

}  // namespace testsupport
