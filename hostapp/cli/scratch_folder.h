#pragma once

#include <string>
#include <string_view>

// A new empty folder of our own in the temporary folder, removed with everything in it when the
// object goes away.
namespace hostapp::cli {

class ScratchFolder {
public:
    // The folder's name starts with `prefix` ("quillmark-" gives /tmp/quillmark-Ab12Cd). With a
    // `parent` folder that can take it, the folder is made there instead of the temporary folder.
    explicit ScratchFolder(std::string_view prefix, const std::string& parent = {});
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Empty when no folder could be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace hostapp::cli
