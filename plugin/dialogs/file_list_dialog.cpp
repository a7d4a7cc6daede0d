/*
 * Runs the file list dialog. The constructor binds each button and list notification to a handler,
 * and onInitDialog fills the list view from the application's FileList. The add handlers open each
 * chosen PDF through the host in OpentoPageSize before a row is appended. The list view's rows are
 * the working state: their count against kMaxFileListEntries decides whether the adding controls
 * are enabled, and the selection decides which row buttons are enabled. OK writes the rows back
 * through saveFileList and marks the name replacement table for rebuilding. lastAddFolder on the
 * application is read and written here to remember where adding starts.
 */
#include "dialogs/file_list_dialog.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "compose/name_replacement_table.h"
#include "resources/file_list_ids.h"
#include "dialogs/file_list_template.h"
#include "dialogs/preview_window.h"
#include "host/host_error_report.h"
#include "host/host_tables.h"
#include "resources/path_separator.h"
#include "host/quillmark_pi_app.h"
#include "hostsdk/host_error.h"
#include "settings/file_list.h"
#include "win/sys/cp932.h"
#include "win/sys/file_system.h"
#include "win/sys/known_folders.h"
#include "win/ui/choosers.h"

namespace quillmark::dialogs {

using namespace quillmark::resources;
using namespace quillmark::settings;
using namespace quillmark::compose;
using namespace quillmark::host;

namespace {

using win::ui::ControlEvent;

constexpr char kMessageTitle[] = "Quillmark";
// Passed to reportHostError as the name under which host errors raised in OpentoPageSize are
// reported.
constexpr char kHostErrorMethod[] = "CBatesNumberingDialog::OpentoPageSize";

// The longest path the platform names: 260 bytes with the terminating zero.
constexpr std::size_t kMaxPathBytes = 259;
// A folder is listed through the pattern folder + separator + "*.*".
constexpr std::size_t kListingPatternExtra = 4;

// Even rows are drawn on this background; odd rows on the list's own.
constexpr win::ui::Rgb kEvenRowBackground{233, 243, 251};

// Texts of reportAddError by code: "%s" is the file's name, "%d" the maximum of files.
std::string_view addErrorMessage(int code) {
    switch (code) {
        case CBatesNumberingDialog::kAddListFull: return "ファイル数がMAX(%d)を超えました。\n追加できません。";
        case CBatesNumberingDialog::kAddOpenDocument: return "%s ファイル名が同じです。\n追加できません。";
        case CBatesNumberingDialog::kAddReadError: return "%s ファイル読込エラーです。\n追加できません。";
        case CBatesNumberingDialog::kAddSecured: return "%s 文書にセキュリティがかけられており、\n追加できません。";
        case CBatesNumberingDialog::kAddHostError: return "%s なんらからのエラーがあり、\n追加できません。";
        default: return {};
    }
}
// Shown once after a folder is added, with "%d" replaced by the number of files that failed.
constexpr char kFolderErrorsMessage[] = "(%d)個のファイルにエラーがあり、\n追加できません。";

// The chooser texts.
constexpr char kFileChooserTitle[] = "ファイルを選択";
constexpr char kFileChooserFilter[] = "(*.pdf)|*.pdf||";
constexpr char kFolderChooserCaption[] = "フォルダを選択";
constexpr char kFolderChooserText[] =
    "選択したフォルダとサブフォルダに含まれる、\nサポートされているすべてのPDFファイルが追加されます。";

// Column 0 the path, 1 the page count, 2 the size in KiB.
constexpr int kColumnCount = 3;

// The part of a path after its last separator (the whole path when it has none).
std::string lastComponent(const std::string& path) {
    const std::size_t separator = win::sys::cp932FindLastChar(path, kPathSeparator);
    // A path that ends in the separator gives the empty text.
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// The path without its last component.
std::string withoutLastComponent(const std::string& path) {
    const std::size_t separator = win::sys::cp932FindLastChar(path, kPathSeparator);
    // A path with no separator gives the empty text, not the path itself.
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

// folder + separator + name, without doubling a separator the folder ends with.
std::string joinPath(const std::string& folder, const std::string& name) {
    const std::size_t last = win::sys::cp932FindLastChar(folder, kPathSeparator);
    // Without the empty check an empty folder would match here, because npos equals 0 - 1 in
    // size_t. With the check, an empty folder gives separator + name.
    if (!folder.empty() && last == folder.size() - 1) return folder + name;
    return folder + kPathSeparator + name;
}

// ".pdf" or ".PDF" as the last four bytes; mixed letter case does not count.
bool hasPdfExtension(std::string_view name) {
    // So "a.Pdf" is not taken for a PDF file, and folder scans skip it.
    return name.ends_with(".pdf") || name.ends_with(".PDF");
}

// The leading decimal digits of a text as a whole number, held at INT_MAX.
long long decimalValue(std::string_view text) {
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        // Stops at the first non-digit: "12KB" gives 12 and "" gives 0. Clamping at every step
        // keeps value * 10 + 9 within long long, so "99999999999" stays at 2147483647.
        value = std::min<long long>(value * 10 + (c - '0'), INT_MAX);
    }
    return value;
}

// A message with its "%d" and then its "%s" filled in; the inserted texts are not scanned again.
std::string fillMessage(std::string_view text, long long number, const std::string& name) {
    const std::string counted = win::sys::cp932ReplaceAll(text, "%d", std::to_string(number));
    return win::sys::cp932ReplaceAll(counted, "%s", name);
}

}  // namespace

// serialMode is fixed for the dialog's life. Here it only sets the title and the visibility of the
// serial order note.
CBatesNumberingDialog::CBatesNumberingDialog(bool serial) : Dialog(fileListTemplate()), serialMode(serial) {
    on(kIdcFileListOk, ControlEvent::Clicked, [this] { OnBnClickedOk(); });
    on(kIdcAddFiles, ControlEvent::Clicked, [this] { OnBnClickedAddFiles(); });
    on(kIdcAddFolder, ControlEvent::Clicked, [this] { OnBnClickedAddFolder(); });
    on(kIdcDeleteFiles, ControlEvent::Clicked, [this] { OnBnClickedDelete(); });
    on(kIdcMoveUp, ControlEvent::Clicked, [this] { OnBnClickedUp(); });
    on(kIdcMoveDown, ControlEvent::Clicked, [this] { OnBnClickedDown(); });
    on(kIdcPreviewFile, ControlEvent::Clicked, [this] { OnBnClickedPreview(); });
    on(kIdcFiles, ControlEvent::ItemClick, [this] { OnNMClickFiles(); });
    // The custom draw handler receives the notification itself so it can change the row's colours
    // in place.
    on(kIdcFiles, ControlEvent::CustomDraw, [this](win::ui::Notification& n) { OnNMCustomDrawFiles(n); });
}

// ---- Opening

bool CBatesNumberingDialog::onInitDialog() {
    setWindowText(serialMode ? "通し番号" : "一括ナンバリング");
    showItem(kIdcSerialOrderNote, serialMode);
    createColumns();
    loadFileList();
    // A FileList loaded at the maximum makes the dialog start with the adding controls disabled.
    if (rowCount() >= kMaxFileListEntries) enableAdding(false);
    // No row is selected yet, so every row button starts disabled.
    disableRowButtons();
    return true;  // the focus starts on OK, first in tab order; no row is selected
}

void CBatesNumberingDialog::createColumns() {
    using win::ui::ColumnAlignment;
    win::ui::ListView& list = listView(kIdcFiles);
    list.insertColumn(0, {"ファイル名", ColumnAlignment::Left, 565});
    list.insertColumn(1, {"ページ数", ColumnAlignment::Right, 60});
    list.insertColumn(2, {"サイズ(KB)", ColumnAlignment::Right, 70});
    list.setExtendedStyle(win::ui::kListGridLines | win::ui::kListFullRowSelect);
}

void CBatesNumberingDialog::loadFileList() {
    const std::string& documentPath = theApp().currentDocumentPath;
    // Each stored entry is re-added through addFileRow, so duplicates and entries past the maximum
    // are dropped. The stored KiB text goes back to bytes and out again: "35" becomes 35840 and
    // then "35". A size text that is not a number shows as 0.
    for (const FileListEntry& entry : validEntries(theApp().fileList)) {
        if (entry.path == documentPath) continue;  // dropped from FileList at the next OK
        // The row shows the stored texts again; no file is opened.
        addFileRow(entry.path, entryPageCount(entry), decimalValue(entry.sizeKB) * 1024);
    }
}

// ---- Rows

int CBatesNumberingDialog::rowCount() const { return listView(kIdcFiles).itemCount(); }

CBatesNumberingDialog::RowResult CBatesNumberingDialog::addFileRow(const std::string& path, int pageCount,
                                                                   std::int64_t sizeInBytes) {
    win::ui::ListView& list = listView(kIdcFiles);
    // Checked before the duplicate scan, so a full list answers ListFull even for a path that is
    // already listed.
    if (list.itemCount() >= kMaxFileListEntries) return RowResult::ListFull;
    for (int row = 0; row < list.itemCount(); ++row) {
        // The comparison is byte for byte, so two paths that differ only in letter case each get a
        // row.
        if (list.itemText(row, 0) == path) return RowResult::AlreadyListed;
    }
    const int row = list.insertItem(list.itemCount(), path);
    list.setItemText(row, 1, std::to_string(pageCount));
    // Integer division rounds down: 1023 bytes show as 0 and 1536 bytes as 1.
    list.setItemText(row, 2, std::to_string(sizeInBytes / 1024));
    return RowResult::Added;
}

void CBatesNumberingDialog::saveFileList() {
    const win::ui::ListView& list = listView(kIdcFiles);
    std::vector<FileListEntry> entries;
    for (int row = 0; row < list.itemCount(); ++row) {
        // Rows are stored as their shown texts in list order; the page count and the size stay
        // texts.
        entries.push_back({list.itemText(row, 0), list.itemText(row, 1), list.itemText(row, 2)});
    }
    replaceEntries(theApp().fileList, entries);
}

void CBatesNumberingDialog::swapRows(int first, int second) {
    win::ui::ListView& list = listView(kIdcFiles);
    // Swaps the text of every column. Selection is not moved here, so the callers move it
    // themselves.
    for (int column = 0; column < kColumnCount; ++column) {
        std::string text = list.itemText(first, column);
        list.setItemText(first, column, list.itemText(second, column));
        list.setItemText(second, column, std::move(text));
    }
}

// ---- Adding files

int CBatesNumberingDialog::OpentoPageSize(const std::string& path) {
    // A longer path is beyond what the platform names (and what a list entry holds).
    if (path.size() > kMaxPathBytes) return kAddReadError;
    // The size comes from the file system. A file whose size cannot be read, or one over INT32_MAX
    // bytes, is refused before the host is involved.
    const std::optional<std::uint64_t> size = win::sys::fileSize(path);
    if (!size || *size > static_cast<std::uint64_t>(INT32_MAX)) return kAddReadError;

    const HostTables& host = hostTables();
    // Without the host's core or document tables no file can be opened.
    if (!host.core || !host.pdModel) return kAddHostError;
    hostsdk::FileSystem fileSystem = nullptr;
    hostsdk::Path pathObject = nullptr;
    hostsdk::Document document = nullptr;
    // Gives back what the guarded block holds, in the reverse order of taking it.
    auto release = [&] {
        // std::exchange sets each handle to null before it is released, so a second call to
        // release, as the catch path can make, releases nothing twice.
        if (document) host.pdModel->closeDocument(std::exchange(document, nullptr));
        if (pathObject) host.core->releasePath(fileSystem, std::exchange(pathObject, nullptr));
    };
    try {
        fileSystem = host.core->defaultFileSystem();
        pathObject = host.core->makePath(fileSystem, host.core->atomFromString(hostsdk::kPathKindCString),
                                         path.c_str(), nullptr);
        document = host.pdModel->openDocument(pathObject, fileSystem, nullptr, hostsdk::kFalse);
        // Only documents that grant modification are listed; any other document is closed again
        // and refused as secured.
        if (host.pdModel->permissionRequest(document, hostsdk::kPermObjectDocument, hostsdk::kPermOperationModify,
                                            nullptr) != hostsdk::kPermGranted) {
            release();
            return kAddSecured;
        }
        const int pageCount = host.pdModel->pageCount(document);
        const RowResult added = addFileRow(path, pageCount, static_cast<std::int64_t>(*size));
        release();
        // AlreadyListed counts as success, so adding a file that is already listed shows no
        // message.
        return added == RowResult::ListFull ? kAddListFull : kAddListed;
    } catch (const hostsdk::HostError& error) {
        reportHostError(kHostErrorMethod, error);
        // The file must not stay open in the host (nor its path held) after a failed addition.
        try {
            release();
        } catch (const hostsdk::HostError&) {
            // Nothing more can be given back.
        }
        return kAddHostError;
    }
}

int CBatesNumberingDialog::addFolderFiles(const std::string& folder, bool includeSubfolders, int& errorCount) {
    // The listing pattern adds four bytes, so any folder longer than 255 bytes is answered as a
    // host error without being listed.
    if (folder.size() + kListingPatternExtra > kMaxPathBytes) return kAddHostError;
    const auto entries = win::sys::listDirectory(folder);
    if (!entries) return kAddHostError;
    const std::string& documentPath = theApp().currentDocumentPath;
    int result = kAddListed;
    for (const win::sys::DirectoryEntry& entry : *entries) {
        const std::string path = joinPath(folder, entry.name);
        if (!entry.isDirectory && hasPdfExtension(entry.name)) {
            if (path == documentPath) continue;  // the host's document: skipped silently
            // result is overwritten for each PDF file and subfolder, so the answer is the code of
            // the last one handled. An earlier failed file shows only in errorCount.
            result = OpentoPageSize(path);
            if (result == kAddListFull) {
                // The list-full message is shown here once, and the whole scan stops, including
                // every enclosing recursive call.
                reportAddError(kAddListFull, "");
                return kAddListFull;
            }
            if (result != kAddListed) ++errorCount;
        } else if (entry.isDirectory && includeSubfolders) {
            // Scanned completely where it is met in the listing.
            result = addFolderFiles(path, true, errorCount);
            // A full list found deep in the tree stops every level, and the innermost call has
            // already shown the message. A subfolder that cannot be listed sets result but adds
            // nothing to errorCount.
            if (result == kAddListFull) return kAddListFull;
        }
    }
    return result;
}

void CBatesNumberingDialog::reportAddError(int code, const std::string& name) {
    const std::string_view message = addErrorMessage(code);
    // Codes without a text, kAddListed among them, show nothing.
    if (message.empty()) return;
    // Every message gets the maximum for "%d" and the name for "%s". A text that lacks either
    // placeholder keeps its other part unchanged.
    messageBox(fillMessage(message, kMaxFileListEntries, name), kMessageTitle,
               win::ui::kMbOk | win::ui::kMbIconWarning);
    // After a list-full message the adding controls stay disabled until a row is deleted.
    if (code == kAddListFull) enableAdding(false);
}

std::string CBatesNumberingDialog::addStartFolder() const {
    const std::string& last = theApp().lastAddFolder;
    // The first add starts in the user's documents folder; later adds start where the previous add
    // was made.
    return last.empty() ? win::sys::documentsFolder() + kPathSeparator : last;
}

void CBatesNumberingDialog::OnBnClickedAddFiles() {
    win::ui::FileOpenRequest request;
    request.owner = handle();
    request.title = kFileChooserTitle;
    request.initialFolder = addStartFolder();
    request.filter = kFileChooserFilter;
    request.defaultExtension = "pdf";
    request.multipleSelection = true;
    request.mustExist = true;
    request.hideReadOnly = true;
    const auto chosen = win::ui::chooseFilesToOpen(request);
    // Cancelling, or choosing nothing, leaves both the list and lastAddFolder unchanged.
    if (!chosen || chosen->empty()) return;

    const std::string& first = chosen->front();
    // The remembered folder is the folder of the first chosen path, or the path itself when the
    // chooser returned a folder.
    theApp().lastAddFolder = win::sys::isDirectory(first) ? first : withoutLastComponent(first);
    for (const std::string& path : *chosen) {
        const std::string name = lastComponent(path);
        // The host's own document is refused with its own message and is never opened.
        if (path == theApp().currentDocumentPath) {
            reportAddError(kAddOpenDocument, name);
        } else if (const int result = OpentoPageSize(path); result != kAddListed) {
            reportAddError(result, name);
        }
        // Checked after every file, so the list-full message appears as soon as the last free row
        // is used, even when more files remain.
        if (rowCount() >= kMaxFileListEntries) {
            reportAddError(kAddListFull, "");
            break;  // the remaining files are not looked at
        }
    }
}

void CBatesNumberingDialog::OnBnClickedAddFolder() {
    win::ui::FolderChooserRequest request;
    request.owner = handle();
    request.caption = kFolderChooserCaption;
    request.text = kFolderChooserText;
    request.initialFolder = addStartFolder();
    request.statusLine = true;
    const auto chosen = win::ui::chooseFolder(request);
    if (!chosen) return;

    // Remembered before the scan, so it is kept even if the scan fails.
    theApp().lastAddFolder = *chosen;
    int errorCount = 0;
    // The subfolder check box is read when the button is clicked.
    const bool includeSubfolders = isButtonChecked(kIdcIncludeSubfolders) == win::ui::kChecked;
    const int result = addFolderFiles(*chosen, includeSubfolders, errorCount);
    // result is the code of the last file or subfolder handled, so a failure of the last file is
    // shown here without a name, besides being counted. A list-full answer was already reported
    // during the scan.
    if (result != kAddListed && result != kAddListFull) reportAddError(result, "");
    if (errorCount > 0) {
        messageBox(fillMessage(kFolderErrorsMessage, errorCount, ""), kMessageTitle,
                   win::ui::kMbOk | win::ui::kMbIconWarning);
    }
    // A scan that fills the list exactly never gets a ListFull answer, so the row count is checked
    // again here.
    if (rowCount() >= kMaxFileListEntries) enableAdding(false);
}

// ---- Selection, delete, up and down

void CBatesNumberingDialog::enableAdding(bool enable) {
    enableItem(kIdcAddFiles, enable);
    enableItem(kIdcAddFolder, enable);
    enableItem(kIdcIncludeSubfolders, enable);
}

void CBatesNumberingDialog::disableRowButtons() {
    for (int id : {kIdcMoveUp, kIdcMoveDown, kIdcDeleteFiles, kIdcPreviewFile}) enableItem(id, false);
}

void CBatesNumberingDialog::applySelectionRule() {
    const std::vector<int> selected = listView(kIdcFiles).selectedItems();
    if (selected.empty()) {
        disableRowButtons();
        return;
    }
    for (int id : {kIdcMoveUp, kIdcMoveDown, kIdcDeleteFiles}) enableItem(id, true);
    // The selection is one block when its span equals its count. Rows 2, 3 and 4 give 4 - 2 + 1 ==
    // 3, a block; rows 2 and 4 give 3 != 2, so up and down are disabled.
    const bool oneBlock = selected.back() - selected.front() + 1 == static_cast<int>(selected.size());
    if (!oneBlock) {
        enableItem(kIdcMoveUp, false);
        enableItem(kIdcMoveDown, false);
    }
    // Preview needs exactly one selected row.
    enableItem(kIdcPreviewFile, selected.size() == 1);
    // A block at the top cannot move up, and a block at the bottom cannot move down.
    if (selected.front() == 0) enableItem(kIdcMoveUp, false);
    if (selected.back() == rowCount() - 1) enableItem(kIdcMoveDown, false);
}

void CBatesNumberingDialog::OnNMClickFiles() { applySelectionRule(); }

void CBatesNumberingDialog::OnNMCustomDrawFiles(win::ui::Notification& notification) {
    if (notification.colors && notification.row >= 0 && notification.row % 2 == 0) {
        notification.colors->background = kEvenRowBackground;
    }
}

void CBatesNumberingDialog::OnBnClickedDelete() {
    win::ui::ListView& list = listView(kIdcFiles);
    const std::vector<int> selected = list.selectedItems();
    // Deletes from the end of the selection backwards, so each deletion leaves the indexes of the
    // rows still to delete unchanged.
    for (auto row = selected.rbegin(); row != selected.rend(); ++row) list.deleteItem(*row);
    disableRowButtons();
    // Adding is re-enabled without checking the row count.
    enableAdding(true);
}

void CBatesNumberingDialog::OnBnClickedUp() {
    win::ui::ListView& list = listView(kIdcFiles);
    const std::vector<int> selected = list.selectedItems();
    // Nothing moves when the block already touches the top.
    if (selected.empty() || selected.front() == 0) return;
    // Goes top to bottom; each row swaps with the one above and its selection moves with its text.
    // For rows 3 and 4, the texts end at rows 2 and 3, and row 4 becomes unselected.
    for (int row : selected) {
        swapRows(row, row - 1);
        list.setItemSelected(row - 1, true);
        list.setItemSelected(row, false);
    }
    setFocus(kIdcFiles);
    // nextSelectedItem gives the first selected row; once that row is 0, the block can move no
    // higher.
    if (list.nextSelectedItem() == 0) enableItem(kIdcMoveUp, false);
    enableItem(kIdcMoveDown, true);
}

void CBatesNumberingDialog::OnBnClickedDown() {
    win::ui::ListView& list = listView(kIdcFiles);
    const std::vector<int> selected = list.selectedItems();
    const int last = list.itemCount() - 1;
    if (selected.empty() || selected.back() == last) return;
    // Goes bottom to top, mirroring OnBnClickedUp, so a row never swaps into a row that still has
    // to move.
    for (auto row = selected.rbegin(); row != selected.rend(); ++row) {
        swapRows(*row, *row + 1);
        list.setItemSelected(*row + 1, true);
        list.setItemSelected(*row, false);
    }
    setFocus(kIdcFiles);
    // last was taken before the move; once it is selected, the block sits at the bottom.
    if (list.isItemSelected(last)) enableItem(kIdcMoveDown, false);
    enableItem(kIdcMoveUp, true);
}

// ---- Preview, OK

void CBatesNumberingDialog::OnBnClickedPreview() {
    const win::ui::ListView& list = listView(kIdcFiles);
    const int row = list.nextSelectedItem();
    // With no selected row, nothing is previewed.
    if (row < 0) return;
    // Previews the path text of the first selected row.
    previewFile(list.itemText(row, 0));
}

void CBatesNumberingDialog::OnBnClickedOk() {
    saveFileList();
    // The table is marked for rebuilding on every OK, whether or not the rows changed.
    markForRebuild(theApp().nameReplacementTable);
    endDialog(win::ui::kIdOk);
}

}  // namespace quillmark::dialogs
