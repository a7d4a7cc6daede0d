#include "integration/support/recording_backend.h"

namespace quillmark::testing {

// Each chooser request is stored before it is passed on to the scripted backend, so the answers
// still come from the script and the requests can be read back in order.
std::optional<std::vector<std::string>> RecordingBackend::chooseFilesToOpen(const win::ui::FileOpenRequest& request) {
    openRequests.push_back(request);
    return ScriptedBackend::chooseFilesToOpen(request);
}

std::optional<std::string> RecordingBackend::chooseFileToSave(const win::ui::FileSaveRequest& request) {
    saveRequests.push_back(request);
    return ScriptedBackend::chooseFileToSave(request);
}

std::optional<std::string> RecordingBackend::chooseFolder(const win::ui::FolderChooserRequest& request) {
    folderRequests.push_back(request);
    return ScriptedBackend::chooseFolder(request);
}

}  // namespace quillmark::testing
