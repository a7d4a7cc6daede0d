#pragma once

#include <string>

#include "dialogs/page_size_group.h"
#include "hostsdk/types.h"
#include "win/ui/dialog.h"

// The page size list: the sizes and rotations of one document's pages, consecutive pages of the
// same size and rotation in one row. As a plain list it only shows them; in pick mode its OK
// takes the selected row's first and last page as a page range for the opener.
namespace quillmark::dialogs {

class CPageSizeListDialog : public win::ui::Dialog {
public:
    // `document` is the document to list; the opener keeps it open and owns it. `pickMode` asks
    // for a row to be picked as a page range.
    CPageSizeListDialog(hostsdk::Document document, bool pickMode);

    bool pickMode;
    // The picked row's first and last page as the list shows them; empty until a row is picked
    // with OK in pick mode.
    std::string pickedFirstPage;
    std::string pickedLastPage;

    void OnBnClickedOk();

protected:
    bool onInitDialog() override;

private:
    void createColumns();
    void fillList();
    void addRow(const PageSizeGroup& group, FixedToFloat toFloat);

    hostsdk::Document document_;
};

}  // namespace quillmark::dialogs
