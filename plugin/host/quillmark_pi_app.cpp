#include "host/quillmark_pi_app.h"

namespace quillmark::host {

CQuillmarkPIApp::CQuillmarkPIApp() { InitInstance(); }

bool CQuillmarkPIApp::InitInstance() {
    fileList.fileCount = 0;
    nameReplacementTable.count = 0;
    nameReplacementTable.needsRebuild = true;
    lastAddFolder.clear();
    settingsFileLocation.clear();
    return true;
}

CQuillmarkPIApp& theApp() {
    // Made on first use, so code that runs while the library loads can reach it too.
    static CQuillmarkPIApp app;
    return app;
}

namespace {

// Makes the object while the library loads, as the host expects, not at the first command.
[[maybe_unused]] CQuillmarkPIApp& appMadeAtLoad = theApp();

}  // namespace

}  // namespace quillmark::host
