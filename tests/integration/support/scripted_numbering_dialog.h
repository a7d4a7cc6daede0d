#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/page_numbering_dialog.h"
#include "hostsdk/types.h"
#include "integration/support/dialog_rig.h"
#include "win/ui/scripted/script.h"

// The page numbering dialog in front of a scripted user, for documents opened in the real host
// on the dialog rig.
namespace quillmark::testing {

// Everything the user can see of a dialog's controls (texts, check marks, selections, enabled
// and visible states, dates) and the colour of the colour button, one line per control.
std::vector<std::string> controlSnapshot(const CPageNumberingDialog& dialog);

class ScriptedNumberingDialogTest : public DialogRig {
protected:
    // Opens the dialog for `document` with the settings file and output preview handlers and lets
    // the script act on it; every step must be possible unless `refusedSteps` says how many are not.
    void run(hostsdk::Document document,
             const std::function<void(win::ui::Script&, CPageNumberingDialog&)>& steps, std::size_t refusedSteps = 0);

    // The message boxes shown so far, as "[icon] owner buttons: text" (UTF-8).
    std::vector<std::string> messages() const;

    // Stores a text value under the settings key, as an earlier run of the dialog would have.
    static void storeText(const std::string& name, const std::string& text);
    // A text value of the settings key, or nothing when it is missing.
    static std::optional<std::string> storedText(const std::string& name);

    // The index of the font list entry that names `fontName` (-1 when there is none).
    static int fontEntry(const CPageNumberingDialog& dialog, const std::string& fontName);

    // A step that selects the font list entry of `fontName`, as the user's pick would.
    static void chooseFont(win::ui::Script& script, CPageNumberingDialog& dialog,
                           const std::string& fontName = "IPAexGothic");
};

}  // namespace quillmark::testing
