/*
 * Each click builds a new file list dialog whose constructor gets true only while radio 1061 is
 * checked. The lambda keeps a reference to the page numbering dialog.
 */
#include "dialogs/file_list_handler.h"

#include "dialogs/file_list_dialog.h"
#include "dialogs/page_numbering_dialog.h"
#include "resources/resource_ids.h"

namespace quillmark::dialogs {

using namespace quillmark::resources;

void addFileListHandler(CPageNumberingDialog& dialog) {
    dialog.on(kIdcFileList, win::ui::ControlEvent::Clicked, [&dialog] {
        CBatesNumberingDialog fileList(dialog.isButtonChecked(kIdcSerial) == win::ui::kChecked);
        fileList.doModal(dialog.handle());
    });
}

}  // namespace quillmark::dialogs
