#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hostsdk/types.h"
#include "integration/support/host_rig.h"
#include "integration/support/pdf_files.h"
#include "integration/support/recording_backend.h"
#include "support/scoped_environment.h"
#include "tables/host_config.h"
#include "win/ui/backend.h"
#include "win/ui/scripted/transcript.h"

// What every test of the plug-in's dialogs in the real host stands on: a temporary folder that
// holds the test's registry and the user's documents folder, the real host with its tables handed
// to the plug-in, a scripted user, and the plug-in's application state as loading leaves it.
// Documents opened through the rig are closed again when the test ends.
namespace quillmark::testing {

class DialogRig : public ::testing::Test {
protected:
    explicit DialogRig(hostapp::tables::HostConfig config = {});
    ~DialogRig() override;

    // A blank document of `pages` US Letter pages, written to the folder and opened in the host.
    hostsdk::Document openDocument(int pages, const std::string& name = "report.pdf");
    // A document of these pages, written to the folder and opened in the host.
    hostsdk::Document openDocument(const std::vector<FixturePage>& pages, const std::string& name = "report.pdf");

    // The message boxes shown so far, oldest first.
    std::vector<win::ui::TranscriptEntry> messageBoxes() const;

    TempDir dir;
    std::string documentsFolder = dir.file("Documents");  // the user's documents folder (ASCII)
    std::string documentPath;                             // the last document openDocument wrote (UTF-8)

private:
    // Set before the host starts, so that nothing the test does reaches the user's own folders.
    testsupport::ScopedEnvironment registry_{"QUILLMARK_REGISTRY_DIR", dir.file("registry")};
    testsupport::ScopedEnvironment documents_{"XDG_DOCUMENTS_DIR", documentsFolder};

protected:
    HostRig rig;
    RecordingBackend ui;

private:
    win::ui::BackendInstallation installed_{ui};
    std::vector<hostsdk::Document> opened_;
};

}  // namespace quillmark::testing
