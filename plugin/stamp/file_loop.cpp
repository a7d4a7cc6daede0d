#include "stamp/file_loop.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "compose/name_replacement_lookup.h"
#include "host/document_names.h"
#include "host/host_tables.h"
#include "host/quillmark_pi_app.h"
#include "hostsdk/types.h"
#include "settings/settings_validation.h"
#include "stamp/backup_copy.h"

namespace quillmark::stamp {

using namespace quillmark::settings;
using namespace quillmark::compose;
using namespace quillmark::host;

namespace {

// One listed file from its opening to its closing. A file that is still open when its turn is
// cut short (a refused backup, a host error) is closed without saving and its path name
// released, so that no list file outlives its turn.
class OpenListFile {
public:
    // Makes the host path name of `path` (code page 932) and opens the document without showing it.
    explicit OpenListFile(const std::string& path) {
        const HostTables& host = hostTables();
        fileSystem_ = host.core->defaultFileSystem();
        path_ = host.core->makePath(fileSystem_, host.core->atomFromString(hostsdk::kPathKindCString), path.c_str(),
                                    nullptr);
        try {
            document_ = host.pdModel->openDocument(path_, fileSystem_, nullptr, hostsdk::kFalse);
        } catch (...) {
            closeQuietly();
            throw;
        }
    }
    ~OpenListFile() { closeQuietly(); }
    OpenListFile(const OpenListFile&) = delete;
    OpenListFile& operator=(const OpenListFile&) = delete;

    hostsdk::Document document() const { return document_; }

    // Writes the changes into the file itself.
    void saveInPlace() {
        hostTables().pdModel->saveDocument(document_, hostsdk::kSaveFlagsNone, nullptr, nullptr, nullptr, nullptr);
    }

    // Closes the document (dropping what was not saved), then releases the path name, also when
    // the close fails.
    void close() {
        const HostTables& host = hostTables();
        const hostsdk::Document document = std::exchange(document_, nullptr);
        const hostsdk::Path path = std::exchange(path_, nullptr);
        try {
            if (document) host.pdModel->closeDocument(document);
        } catch (...) {
            try {
                host.core->releasePath(fileSystem_, path);
            } catch (...) {
                // The error of the close is the one to report.
            }
            throw;
        }
        host.core->releasePath(fileSystem_, path);
    }

private:
    void closeQuietly() noexcept {
        try {
            close();
        } catch (...) {
            // A failing close must not replace the error that is passing.
        }
    }

    hostsdk::FileSystem fileSystem_ = nullptr;
    hostsdk::Path path_ = nullptr;
    hostsdk::Document document_ = nullptr;
};

}  // namespace

bool numberListedFile(NumberingRunView& view, NumberingRunState& run, const FileListEntry& entry, int position) {
    const NumberingSettings& settings = run.settings;
    OpenListFile file(entry.path);
    const hostsdk::Document document = file.document();
    const int pageCount = hostTables().pdModel->pageCount(document);

    const DocumentNames own{GetPDFFileName(document), GetPDFPathName(document)};
    const std::string& progressName = own.fileName;
    if (settings.backup) {
        const int fileCount = static_cast<int>(validEntries(theApp().fileList).size());
        if (!backupPDF(view, document, own.filePath, settings.multiFile, fileCount)) return false;
    }
    const DocumentNames names = namesToStamp(own, position, settings.replaceNames, theApp().nameReplacementTable);

    const DocumentPlan plan = run.plan->nextListedFile(pageCount);
    numberPages(view, run, RunDocument{document, names, progressName, true}, plan);
    embedRunFont(run, document);
    file.saveInPlace();
    file.close();
    return true;
}

FileListOutcome numberListedFiles(NumberingRunView& view, NumberingRunState& run) {
    if (!run.settings.multiFile) return FileListOutcome::NotRun;
    const std::span<const FileListEntry> entries = validEntries(theApp().fileList);
    if (entries.empty()) return FileListOutcome::NotRun;
    // The run works on the list as it was when the loop began, whatever the pumped messages do.
    const std::vector<FileListEntry> files(entries.begin(), entries.end());
    int position = 0;
    for (const FileListEntry& entry : files) {
        position += 1;
        if (!numberListedFile(view, run, entry, position)) return FileListOutcome::Stopped;
    }
    return FileListOutcome::Completed;
}

}  // namespace quillmark::stamp
