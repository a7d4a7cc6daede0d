#include "host/document_names.h"

#include <string_view>
#include <utility>

#include "host/host_error_report.h"
#include "host/host_tables.h"
#include "win/sys/cp932.h"

namespace quillmark::host {
namespace {

constexpr char kPathNameMethod[] = "CQuillmarkPIApp::GetPDFPathName()";

// Runs a release when the scope ends, on the normal path and when a host error passes.
template <class Release>
class ReleaseOnExit {
public:
    explicit ReleaseOnExit(Release release) : release_(std::move(release)) {}
    ~ReleaseOnExit() {
        try {
            release_();
        } catch (...) {
            // A failing release must not replace the error that is passing.
        }
    }
    ReleaseOnExit(const ReleaseOnExit&) = delete;
    ReleaseOnExit& operator=(const ReleaseOnExit&) = delete;

private:
    Release release_;
};

enum class NameForm { FileName, DisplayPath };

// Asks the host for one name of the document's file and converts it to code page 932.
std::string documentName(hostsdk::Document document, NameForm form) {
    const HostTables& host = hostTables();
    hostsdk::File file = host.pdModel->documentFile(document);
    hostsdk::FileSystem fileSystem = host.core->fileFileSystem(file);
    hostsdk::Path path = host.core->acquireFilePath(file);
    ReleaseOnExit releasePath([&] { host.core->releasePath(fileSystem, path); });

    hostsdk::Text text = form == NameForm::FileName
                             ? host.asExtra->fileNameOfPath(host.core->defaultFileSystem(), path)
                             : host.asExtra->displayPath(fileSystem, path);
    ReleaseOnExit destroyText([&] { host.asExtra->destroyText(text); });

    char16_t* utf16 = host.asExtra->textUtf16Copy(text);
    ReleaseOnExit freeUtf16([&] { host.core->memFree(utf16); });
    return utf16 ? win::sys::utf16ToCp932(std::u16string_view(utf16)) : std::string();
}

}  // namespace

std::string GetPDFFileName(hostsdk::Document document) {
    return documentName(document, NameForm::FileName);
}

std::string GetPDFPathName(hostsdk::Document document) {
    try {
        return documentName(document, NameForm::DisplayPath);
    } catch (const hostsdk::HostError& error) {
        reportHostError(kPathNameMethod, error);
        return {};
    }
}

}  // namespace quillmark::host
