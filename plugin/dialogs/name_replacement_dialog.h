#pragma once

#include <string>
#include <vector>

#include "compose/name_replacement_rows.h"
#include "compose/name_replacement_table.h"
#include "resources/name_replacement_ids.h"
#include "hostsdk/types.h"
#include "win/ui/dialog.h"
#include "win/ui/list_view.h"
#include "win/ui/notification.h"

// The dialog "ファイル名orパスの置換": the working rows of the name replacement (the open
// document and, with a file list in use, its files) in a list with check boxes. The user picks
// what the names are, replaces by a regular expression on the checked rows, promotes the names
// after to names before, corrects single names by hand, and confirms the rows into the
// application's name replacement table.
namespace quillmark::dialogs {

class CFnamePathmodDialog : public win::ui::Dialog {
public:
    // The opener sets `document` and `fileListInUse` before it runs the dialog.
    CFnamePathmodDialog();

    hostsdk::Document document = nullptr;  // the open document; the host owns it
    int fileListInUse = 0;                 // 1 while the serial or batch file list is in use
    std::string searchPattern;             // 1073, empty at every opening
    std::string replacementPattern;        // 1074, empty at every opening

    // The mode selector (1075) and the row list (1056).
    int modeSelection() const { return currentSelection(resources::kIdcReplacementMode); }
    win::ui::ListView& rowList();
    const win::ui::ListView& rowList() const;

    // The rows as the list shows them: name before, name after and check mark, in list order.
    std::vector<compose::NameRow> rowsOfList() const;

    // Handlers of the message map.
    void OnCbnSelchangeReplacementMode();
    void OnBnClickedReplace();
    void OnBnClickedPromote();
    void OnBnClickedCheckRows();
    void OnBnClickedCorrect();
    void OnNMClickNameRows();
    void OnNMCustomdrawNameRows(win::ui::Notification& notification);
    void OnBnClickedOk();

protected:
    bool onInitDialog() override;

private:
    void mapMessages();
    // The document's name the mode stamps, asked of the host only when the rows are built afresh.
    compose::DocumentNames documentNamesFor(compose::ReplacementMode mode) const;
    // Empties the list and appends `rows` in order, every one unchecked.
    void showRows(const std::vector<compose::NameRow>& rows);
};

}  // namespace quillmark::dialogs
