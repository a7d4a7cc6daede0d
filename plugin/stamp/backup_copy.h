#pragma once

#include <string>

#include "hostsdk/types.h"
#include "stamp/numbering_run_view.h"

// The copy of a document written beside it before any page of it is stamped.
namespace quillmark::stamp {

// The longest path (in code page 932 bytes) a backup is made from or written to.
inline constexpr std::size_t kMaxBackupPathBytes = 259;

// The n-th backup name of a file name, n from 0: "ﾊﾞｯｸｱｯﾌﾟ ～ " + name, then
// "ﾊﾞｯｸｱｯﾌﾟ (n+1) ～ " + name.
std::string backupFileName(const std::string& fileName, int attempt);

// Has the host write the document as it is now (unsaved changes included) to the first free
// backup name in the folder of `sourcePath`; the document stays bound to its own file. Returns
// false when no backup was written, after telling the user why (all 100 names taken, a path too
// long, or a host error reported as the error report of "CPageNumberingDialog::backupPDF").
// The view owns the messages; the success message is left out when `multiFile` is set and the
// file list holds files (`fileCount` > 0).
bool backupPDF(NumberingRunView& view, hostsdk::Document document, const std::string& sourcePath, bool multiFile,
               int fileCount);

}  // namespace quillmark::stamp
