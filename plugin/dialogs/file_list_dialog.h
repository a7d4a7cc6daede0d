#pragma once

#include <cstdint>
#include <string>

#include "win/ui/dialog.h"

// The file list dialog: the user assembles the ordered list of further PDF files that a
// several-files run numbers after the host's document, adding single files or whole folders,
// deleting and moving rows. Every added file is opened once through the host to count its pages
// and to refuse secured documents. The rows are the working copy; OK copies them into the
// plug-in's FileList, cancel forgets them.
namespace quillmark::dialogs {

class CBatesNumberingDialog : public win::ui::Dialog {
public:
    // What adding a file answers (reportAddError shows the message of each nonzero code).
    enum AddResult : int {
        kAddListed = 0,         // added, or listed already
        kAddListFull = 1,       // the list holds the maximum of files
        kAddOpenDocument = 2,   // the document open in the host (reportAddError only)
        kAddReadError = 3,      // the file cannot be read
        kAddSecured = 4,        // the document's security refuses changes
        kAddHostError = 5,      // the host raised an error, or a folder cannot be listed
    };
    // What addFileRow did.
    enum class RowResult { Added, ListFull, AlreadyListed };

    // `serialMode`: serial numbering (true) or a batch numbered file by file (false).
    explicit CBatesNumberingDialog(bool serialMode);

    const bool serialMode;

    // Fills the list from FileList, leaving out the host's document.
    void loadFileList();
    // Copies the rows into FileList.
    void saveFileList();
    // Appends one row, unless the list is full or holds the path already (byte for byte).
    RowResult addFileRow(const std::string& path, int pageCount, std::int64_t sizeInBytes);
    // Opens one PDF through the host, counts its pages and lists it; answers an AddResult.
    int OpentoPageSize(const std::string& path);
    // Lists the PDF files of a folder (and of its subfolders, in listing order, when asked);
    // counts the files that failed in `errorCount`. Answers the code of the last PDF file or
    // subfolder handled (0 for none), 1 as soon as the list is full, 5 when the folder cannot
    // be listed.
    int addFolderFiles(const std::string& folder, bool includeSubfolders, int& errorCount);
    // Shows the message of a nonzero AddResult with the file's name.
    void reportAddError(int code, const std::string& name);

    // Enables the row buttons after a mouse click in the list, as the selection allows.
    void applySelectionRule();

    // Handlers of the message map.
    void OnBnClickedAddFiles();
    void OnBnClickedAddFolder();
    void OnBnClickedDelete();
    void OnBnClickedUp();
    void OnBnClickedDown();
    void OnBnClickedPreview();
    void OnBnClickedOk();
    void OnNMClickFiles();
    void OnNMCustomDrawFiles(win::ui::Notification& notification);

protected:
    bool onInitDialog() override;

private:
    void createColumns();
    int rowCount() const;
    // Buttons 4 and 5 and the check box 1060, which add files.
    void enableAdding(bool enable);
    // Buttons 7, 8, 6 and 9, which act on selected rows.
    void disableRowButtons();
    void swapRows(int first, int second);
    std::string addStartFolder() const;
};

}  // namespace quillmark::dialogs
