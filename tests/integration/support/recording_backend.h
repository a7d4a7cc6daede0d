#pragma once

#include <optional>
#include <string>
#include <vector>

#include "win/ui/choosers.h"
#include "win/ui/scripted/scripted_backend.h"

// The scripted user, who also remembers what each file and folder chooser was asked to show, so
// that a test can read their titles, filters and starting folders.
namespace quillmark::testing {

class RecordingBackend : public win::ui::ScriptedBackend {
public:
    std::optional<std::vector<std::string>> chooseFilesToOpen(const win::ui::FileOpenRequest& request) override;
    std::optional<std::string> chooseFileToSave(const win::ui::FileSaveRequest& request) override;
    std::optional<std::string> chooseFolder(const win::ui::FolderChooserRequest& request) override;

    std::vector<win::ui::FileOpenRequest> openRequests;
    std::vector<win::ui::FileSaveRequest> saveRequests;
    std::vector<win::ui::FolderChooserRequest> folderRequests;
};

}  // namespace quillmark::testing
