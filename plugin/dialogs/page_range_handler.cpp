/*
 * Connects the numbering dialog's page range button to a handler that lets the user pick a range
 * from the page size list and copies that range into the from and to fields.
 */
#include "dialogs/page_range_handler.h"

#include "dialogs/page_numbering_dialog.h"
#include "dialogs/page_size_list_dialog.h"
#include "resources/resource_ids.h"
#include "win/ui/message_box.h"

namespace quillmark::dialogs {

using namespace quillmark::resources;

void addPageRangeHandler(CPageNumberingDialog& dialog) {
    dialog.on(kIdcPageRangeList, win::ui::ControlEvent::Clicked, [&dialog] { OnBnClickedPageRangeList(dialog); });
}

void OnBnClickedPageRangeList(CPageNumberingDialog& dialog) {
    // Reading first brings every field into values, so from and to, set below, are the only
    // entries that change; only their two edits are written back.
    dialog.readControls();
    CPageSizeListDialog list(dialog.document(), true);
    if (list.doModal(dialog.handle()) != win::ui::kIdOk) {
        return;
    }
    dialog.values.from = list.pickedFirstPage;
    dialog.values.to = list.pickedLastPage;
    dialog.setItemText(kIdcFromPage, dialog.values.from);
    dialog.setItemText(kIdcToPage, dialog.values.to);
}

}  // namespace quillmark::dialogs
