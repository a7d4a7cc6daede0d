#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/page_numbering_dialog.h"
#include "hostsdk/types.h"
#include "integration/support/host_rig.h"
#include "integration/support/pdf_files.h"
#include "support/scoped_environment.h"
#include "win/ui/backend.h"
#include "win/ui/scripted/scripted_backend.h"

// The page numbering dialog in front of a scripted user, for documents opened in the real host,
// with a registry and a documents folder of its own, and the file choosers' requests kept.
namespace quillmark::testing {

// The scripted user, who also remembers what each file chooser was asked to show.
class ChooserRecordingBackend : public win::ui::ScriptedBackend {
public:
    std::optional<std::vector<std::string>> chooseFilesToOpen(const win::ui::FileOpenRequest& request) override;
    std::optional<std::string> chooseFileToSave(const win::ui::FileSaveRequest& request) override;

    std::vector<win::ui::FileOpenRequest> openRequests;
    std::vector<win::ui::FileSaveRequest> saveRequests;
};

// Everything the user can see of a dialog's controls (texts, check marks, selections, enabled
// and visible states, dates) and the colour of the colour button, one line per control.
std::vector<std::string> controlSnapshot(const CPageNumberingDialog& dialog);

class ScriptedNumberingDialogTest : public ::testing::Test {
protected:
    ScriptedNumberingDialogTest();
    ~ScriptedNumberingDialogTest() override;

    // A blank document of `pages` pages, opened in the host.
    hostsdk::Document openDocument(int pages, const std::string& name = "report.pdf");

    // Opens the dialog for `document` with the settings file and output preview handlers and lets
    // the script act on it; every step must be possible unless `refusedSteps` says how many are not.
    void run(hostsdk::Document document,
             const std::function<void(win::ui::Script&, CPageNumberingDialog&)>& steps, std::size_t refusedSteps = 0);

    // The message boxes shown so far, as "[icon] owner buttons: text" (UTF-8).
    std::vector<std::string> messages() const;

    // A text value of the settings key, or nothing when it is missing.
    static std::optional<std::string> storedText(const std::string& name);

    // The index of the font list entry that names `fontName` (-1 when there is none).
    static int fontEntry(const CPageNumberingDialog& dialog, const std::string& fontName);

    // A step that selects the font list entry of `fontName`, as the user's pick would.
    static void chooseFont(win::ui::Script& script, CPageNumberingDialog& dialog,
                           const std::string& fontName = "IPAexGothic");

    TempDir dir;
    std::string documentsFolder;  // the user's documents folder of the test (ASCII)
    std::string documentPath;     // the last document opened (UTF-8)
    HostRig rig;
    ChooserRecordingBackend ui;

private:
    win::ui::BackendInstallation installed_{ui};
    testsupport::ScopedEnvironment registry_{"QUILLMARK_REGISTRY_DIR", dir.file("registry")};
    testsupport::ScopedEnvironment documents_{"XDG_DOCUMENTS_DIR", dir.file("Documents")};
    std::vector<hostsdk::Document> opened_;
};

}  // namespace quillmark::testing
