#pragma once

#include <string>

namespace testsupport {

// A temporary folder removed with everything in it when the object goes away, also when a test
// took away the write or search permission of any folder inside it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace testsupport
