/*
 * Shows the working rows of the name replacement in a two-column list view with check boxes. The
 * list itself holds the working state between handlers. Handlers read the rows back through
 * rowsOfList, pass them to the compose functions, and show the result again through showRows. The
 * two pattern fields reach their members only through readControls, so the handlers read the
 * controls before they use them. A mode change writes to the application's table at once, and OK
 * confirms the rows into it just before the dialog closes.
 */
#include "dialogs/name_replacement_dialog.h"

#include <optional>

#include "compose/name_replacement_pattern.h"
#include "dialogs/name_replacement_template.h"
#include "resources/string_table.h"
#include "host/document_names.h"
#include "host/host_error_report.h"
#include "host/quillmark_pi_app.h"
#include "hostsdk/host_error.h"
#include "win/ui/message_box.h"

namespace quillmark::dialogs {

using namespace quillmark::resources;
using namespace quillmark::compose;
using namespace quillmark::host;

namespace {

using win::ui::ControlEvent;

constexpr char kMessageTitle[] = "Quillmark";
// Shown when applyPatternToRows refuses with WrongPattern; any other refusal shows the
// match-too-complex text.
constexpr char kPatternErrorText[] = "正規表現パターンが違います。";
constexpr char kMatchTooComplexText[] = "正規表現の照合が複雑すぎるため、処理を中断しました。";
// The method named when the host cannot tell the document's file name.
constexpr char kFileNameMethod[] = "CQuillmarkPIApp::GetPDFFileName()";

// The column indexes of the list, the name before and then the name after, used alike by
// rowsOfList, showRows and the correction handlers.
constexpr int kColumnBefore = 0;
constexpr int kColumnAfter = 1;
constexpr int kColumnWidth = 350;  // pixels
// Even rows, counting from 0, are tinted pale blue so that long lists stay readable.
constexpr win::ui::Rgb kStripeColor{233, 243, 251};

// Every handler reaches the table through the application object, so the changes it receives are
// not kept by the dialog.
NameReplacementTable& table() { return theApp().nameReplacementTable; }

}  // namespace

// Binds the two pattern fields to their members before the message map is built, so readControls
// fills searchPattern and replacementPattern.
CFnamePathmodDialog::CFnamePathmodDialog() : Dialog(nameReplacementTemplate()) {
    bindings().bindText(kIdcSearchPattern, searchPattern);
    bindings().bindText(kIdcReplacementPattern, replacementPattern);
    mapMessages();
}

void CFnamePathmodDialog::mapMessages() {
    on(kIdcReplacementMode, ControlEvent::SelectionChanged, [this] { OnCbnSelchangeReplacementMode(); });
    on(kIdcReplace, ControlEvent::Clicked, [this] { OnBnClickedReplace(); });
    on(kIdcPromote, ControlEvent::Clicked, [this] { OnBnClickedPromote(); });
    on(kIdcCheckRows, ControlEvent::Clicked, [this] { OnBnClickedCheckRows(); });
    on(kIdcCorrect, ControlEvent::Clicked, [this] { OnBnClickedCorrect(); });
    on(kIdcNameRows, ControlEvent::ItemClick, [this] { OnNMClickNameRows(); });
    on(kIdcNameRows, ControlEvent::CustomDraw,
       [this](win::ui::Notification& notification) { OnNMCustomdrawNameRows(notification); });
    on(win::ui::kIdOk, ControlEvent::Clicked, [this] { OnBnClickedOk(); });
}

win::ui::ListView& CFnamePathmodDialog::rowList() { return listView(kIdcNameRows); }
const win::ui::ListView& CFnamePathmodDialog::rowList() const { return listView(kIdcNameRows); }

// Reads every row back from the list, so check marks and hand corrections reach the compose
// functions; reserve sizes the vector once for itemCount rows.
std::vector<NameRow> CFnamePathmodDialog::rowsOfList() const {
    const win::ui::ListView& list = rowList();
    std::vector<NameRow> rows;
    rows.reserve(static_cast<std::size_t>(list.itemCount()));
    for (int i = 0; i < list.itemCount(); ++i) {
        rows.push_back(NameRow{list.itemText(i, kColumnBefore), list.itemText(i, kColumnAfter), list.checkState(i)});
    }
    return rows;
}

// Inserting at itemCount appends, so the rows keep their vector order. The name after goes into
// column 1 of the item just inserted.
void CFnamePathmodDialog::showRows(const std::vector<NameRow>& rows) {
    win::ui::ListView& list = rowList();
    list.deleteAllItems();
    for (const NameRow& row : rows) {
        const int index = list.insertItem(list.itemCount(), row.nameBefore);
        list.setItemText(index, kColumnAfter, row.nameAfter);
    }
}

DocumentNames CFnamePathmodDialog::documentNamesFor(ReplacementMode mode) const {
    DocumentNames names;
    // Path mode asks the host only for the path, and any other mode only for the file name, so the
    // unused field stays empty.
    if (mode == ReplacementMode::Path) {
        names.filePath = GetPDFPathName(document);  // reports a host error itself
        return names;
    }
    // The file name's host error is meant for the caller's guarded block: report it here and show
    // the row with an empty name rather than let it escape the dialog.
    try {
        names.fileName = GetPDFFileName(document);
    } catch (const hostsdk::HostError& error) {
        reportHostError(kFileNameMethod, error);
    }
    return names;
}

// ---- Opening ---------------------------------------------------------------------------------

bool CFnamePathmodDialog::onInitDialog() {
    // The base opening runs first; the selection, columns and rows below are set on its controls.
    Dialog::onInitDialog();
    NameReplacementTable& names = table();
    // Selects the table's stored mode by its integer value, which must agree with the template's
    // entry order: file name first, then path.
    setCurrentSelection(kIdcReplacementMode, static_cast<int>(names.mode));

    win::ui::ListView& list = rowList();
    list.insertColumn(kColumnBefore, {loadString(kStrNameBeforeHeading), win::ui::ColumnAlignment::Left, kColumnWidth});
    list.insertColumn(kColumnAfter, {loadString(kStrNameAfterHeading), win::ui::ColumnAlignment::Left, kColumnWidth});
    list.setExtendedStyle(list.extendedStyle() | win::ui::kListGridLines | win::ui::kListCheckBoxes |
                          win::ui::kListFullRowSelect | win::ui::kListUnderlineCold);

    // The names are asked of the host only when the rows are built afresh; a confirmed table is
    // shown as it is, whichever document is open.
    const ReplacementMode mode = replacementModeFromIndex(modeSelection());
    // A reused table gets DocumentNames{}, which leaves both names empty.
    const DocumentNames own = names.needsRebuild ? documentNamesFor(mode) : DocumentNames{};
    readControls();
    // The file list is taken into account only when the opener set fileListInUse to 1.
    showRows(openRows(names, own, fileListInUse != 0, theApp().fileList));
    return true;
}

// ---- Handlers --------------------------------------------------------------------------------

void CFnamePathmodDialog::OnCbnSelchangeReplacementMode() {
    // Reads the controls first so the new selection and the pattern fields are current before the
    // mode changes.
    readControls();
    const ReplacementMode mode = replacementModeFromIndex(modeSelection());
    // The table takes the new mode at once; cancelling the dialog later does not undo it.
    changeMode(table(), mode);
    writeControls();
    // Rebuilds the rows for the new mode with fresh names from the host. The list's earlier rows,
    // corrections and check marks are all replaced.
    showRows(buildRows(mode, documentNamesFor(mode), fileListInUse != 0, theApp().fileList));
}

void CFnamePathmodDialog::OnBnClickedReplace() {
    readControls();
    // An empty search pattern leaves the rows as they are and shows no message.
    if (searchPattern.empty()) return;
    const PatternReplacement replaced = applyPatternToRows(rowsOfList(), searchPattern, replacementPattern);
    // No rows means the replacement was refused; the list keeps its current rows, and the message
    // names the reason.
    if (!replaced.rows) {
        const bool wrong = replaced.refusal == PatternRefusal::WrongPattern;
        messageBox(wrong ? kPatternErrorText : kMatchTooComplexText, kMessageTitle,
                   win::ui::kMbOk | win::ui::kMbIconInformation);
        return;
    }
    // The check-rows box is cleared to match showRows below, which leaves every row unchecked.
    checkButton(kIdcCheckRows, win::ui::kUnchecked);
    showRows(*replaced.rows);
}

void CFnamePathmodDialog::OnBnClickedPromote() {
    // Promotion reads the rows from the list as shown, so corrections typed into column 1 are
    // promoted too; the box is cleared for the same reason as in Replace.
    showRows(promoteReplacedNames(rowsOfList()));
    checkButton(kIdcCheckRows, win::ui::kUnchecked);
}

void CFnamePathmodDialog::OnBnClickedCheckRows() {
    // The box has already toggled itself; its new state is what the rows get.
    const bool tick = isButtonChecked(kIdcCheckRows) == win::ui::kChecked;
    win::ui::ListView& list = rowList();
    // With more than one row selected, only the selected rows take the state and the focus goes
    // back to the list. Otherwise every row takes it. For example, with rows 1 and 3 selected out
    // of 5, only those two change; with row 2 alone selected, all 5 change.
    if (list.selectedCount() > 1) {
        for (int row : list.selectedItems()) list.setCheckState(row, tick);
        setFocus(kIdcNameRows);
        return;
    }
    for (int row = 0; row < list.itemCount(); ++row) list.setCheckState(row, tick);
}

void CFnamePathmodDialog::OnBnClickedCorrect() {
    const std::string text = itemText(kIdcCorrection);
    // Only the row that nextSelectedItem gives is corrected; when no row is selected the text is
    // dropped.
    const int row = rowList().nextSelectedItem();
    if (row < 0) return;
    const std::vector<NameRow> rows = setReplacedName(rowsOfList(), row, text);
    // Only that row's cell is rewritten rather than calling showRows, so every row keeps its check
    // mark.
    rowList().setItemText(row, kColumnAfter, rows[static_cast<std::size_t>(row)].nameAfter);
}

void CFnamePathmodDialog::OnNMClickNameRows() {
    const int row = rowList().nextSelectedItem();
    if (row < 0) return;
    // Copies the clicked row's name after into the correction field, where the correct button
    // picks it up.
    setItemText(kIdcCorrection, rowList().itemText(row, kColumnAfter));
}

void CFnamePathmodDialog::OnNMCustomdrawNameRows(win::ui::Notification& notification) {
    // Notifications that carry no colors or a negative row keep the default drawing.
    if (!notification.colors || notification.row < 0) return;
    // Rows 0, 2, 4 and so on get the stripe, and odd rows keep the default background.
    if (notification.row % 2 == 0) notification.colors->background = kStripeColor;
}

void CFnamePathmodDialog::OnBnClickedOk() {
    // The rows are confirmed exactly as the list shows them, check marks included, before the
    // dialog ends with OK.
    confirmRows(table(), rowsOfList());
    endDialog(win::ui::kIdOk);
}

}  // namespace quillmark::dialogs
