#include "stamp/backup_copy.h"

#include <string_view>

#include "host/host_error_report.h"
#include "host/host_tables.h"
#include "resources/path_separator.h"
#include "hostsdk/host_error.h"
#include "hostsdk/records.h"
#include "win/sys/cp932.h"
#include "win/sys/file_system.h"
#include "win/ui/message_box.h"

namespace quillmark::stamp {

using namespace quillmark::resources;
using namespace quillmark::host;

namespace {

constexpr char kBackupMethod[] = "CPageNumberingDialog::backupPDF";

constexpr int kMaxBackupAttempts = 100;

constexpr char kTooManyBackups[] =
    "バックアップファイルが多すぎます。"
    "\r\nフォルダ内のバックアップファイルを整理後、実行してください。"
    "\r\n処理を中断します。";
constexpr char kPathTooLong[] =
    "バックアップファイルのパスが長すぎます。"
    "\r\nファイル名またはフォルダ名を短くしてから、実行してください。"
    "\r\n処理を中断します。";
constexpr char kBackupWritten[] = "以下のファイル名でバックアップを作成しました。\t\n[";

// The folder part of a path with its separator kept ("" when the path names no folder), and
// the file name after it. A trail byte is never taken for the separator.
struct SplitPath {
    std::string folder;
    std::string fileName;
};

SplitPath splitPath(std::string_view path) {
    const std::size_t separator = win::sys::cp932FindLastChar(path, kPathSeparator);
    if (separator == std::string_view::npos) {
        return {std::string(), std::string(path)};
    }
    return {std::string(path.substr(0, separator + 1)), std::string(path.substr(separator + 1))};
}

void showInformation(NumberingRunView& view, const std::string& text) {
    view.messageBox(text, win::ui::kMbOk | win::ui::kMbIconInformation);
}

// Writes the document's current state to `backupPath`; the document stays bound to its own file.
void saveCopy(hostsdk::Document document, const std::string& backupPath) {
    const HostTables& host = hostTables();
    hostsdk::FileSystem fileSystem = host.core->defaultFileSystem();
    hostsdk::Path path = host.core->makePath(fileSystem, host.core->atomFromString(hostsdk::kPathKindCString),
                                             backupPath.c_str(), nullptr);
    try {
        hostsdk::SaveParams params{};
        params.size = sizeof params;
        params.flags = hostsdk::kSaveFlagsNone;
        params.newPath = path;
        params.fileSystem = fileSystem;
        params.copyOnly = hostsdk::kTrue;
        host.pdModel->saveWithParams(document, &params);
    } catch (...) {
        host.core->releasePath(fileSystem, path);
        throw;
    }
    host.core->releasePath(fileSystem, path);
}

}  // namespace

std::string backupFileName(const std::string& fileName, int attempt) {
    if (attempt == 0) {
        return "ﾊﾞｯｸｱｯﾌﾟ ～ " + fileName;
    }
    return "ﾊﾞｯｸｱｯﾌﾟ (" + std::to_string(attempt + 1) + ") ～ " + fileName;
}

bool backupPDF(NumberingRunView& view, hostsdk::Document document, const std::string& sourcePath, bool multiFile,
               int fileCount) {
    if (sourcePath.empty()) {
        return false;  // the document's path could not be taken; that error has been reported
    }
    if (sourcePath.size() > kMaxBackupPathBytes) {
        showInformation(view, kPathTooLong);
        return false;
    }
    const SplitPath source = splitPath(sourcePath);

    // The first free name in the fixed order, so a deleted backup's name is taken again first.
    std::string backupPath;
    for (int attempt = 0; attempt < kMaxBackupAttempts; ++attempt) {
        std::string candidate = source.folder + backupFileName(source.fileName, attempt);
        if (candidate.size() > kMaxBackupPathBytes) {
            // A longer name would be cut and could overwrite another file: refuse instead.
            showInformation(view, kPathTooLong);
            return false;
        }
        if (!win::sys::fileExists(candidate)) {
            backupPath = std::move(candidate);
            break;
        }
    }
    if (backupPath.empty()) {
        showInformation(view, kTooManyBackups);
        return false;
    }

    try {
        saveCopy(document, backupPath);
    } catch (const hostsdk::HostError& error) {
        reportHostError(kBackupMethod, error);
        return false;
    }

    if (!(multiFile && fileCount > 0)) {
        showInformation(view, kBackupWritten + backupPath + "]");
    }
    return true;
}

}  // namespace quillmark::stamp
