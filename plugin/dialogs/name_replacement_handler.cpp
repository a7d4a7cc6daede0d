/*
 * Registers the handler of button 1054. It reads the controls first so that values.multiFile is
 * current, then opens a new replacement dialog for this dialog's document.
 */
#include "dialogs/name_replacement_handler.h"

#include "dialogs/name_replacement_dialog.h"
#include "dialogs/page_numbering_dialog.h"
#include "resources/resource_ids.h"

namespace quillmark::dialogs {

using namespace quillmark::resources;

void addNameReplacementHandler(CPageNumberingDialog& dialog) {
    dialog.on(kIdcNameReplacement, win::ui::ControlEvent::Clicked, [&dialog] { OnBnClickedNameReplacement(dialog); });
}

void OnBnClickedNameReplacement(CPageNumberingDialog& dialog) {
    dialog.readControls();
    CFnamePathmodDialog replacement;
    replacement.document = dialog.document();
    replacement.fileListInUse = dialog.values.multiFile == win::ui::kChecked ? 1 : 0;
    replacement.doModal(dialog.handle());
}

}  // namespace quillmark::dialogs
