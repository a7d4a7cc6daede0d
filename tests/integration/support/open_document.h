#pragma once

#include <string>
#include <vector>

#include "hostsdk/pdf_edit_write.h"
#include "hostsdk/types.h"
#include "integration/support/host_rig.h"
#include "integration/support/pdf_files.h"
#include "settings/numbering_settings.h"
#include "support/plugin_layers.h"

// A blank document of some pages, written to a temporary folder and open in the real host, with
// the plug-in's font embeddings counted on their way to the host.
namespace quillmark::testing {

class OpenDocument {
public:
    explicit OpenDocument(int pageCount = 10, hostapp::tables::HostConfig config = {},
                          const std::string& fileName = "ten.pdf");
    ~OpenDocument();
    OpenDocument(const OpenDocument&) = delete;
    OpenDocument& operator=(const OpenDocument&) = delete;

    // Settings as the dialog starts them for the document, with the IPAexGothic font, no backup
    // and the template "%page%/%total%".
    settings::NumberingSettings settings() const;

    // embedFontNow calls the plug-in made since the document was opened.
    int embedCalls() const;

    // Writes a copy of the document as it is now through the host (the document stays bound to its
    // file), checks it with qpdf and reads its pages back with pdftotext.
    std::vector<std::string> stampedPages(const std::string& copyName = "copy.pdf");

    TempDir dir;
    std::string path;  // UTF-8
    HostRig rig;
    hostsdk::Document document = nullptr;
    int pageCount;

private:
    hostsdk::PDFEditWriteTable spyTable_{};
};

// The texts of ten pages: empty except the given (page from 1, text) pairs.
std::vector<std::string> pagesWith(const std::vector<std::pair<int, std::string>>& stamps, int pageCount = 10);

// Writes a copy of a document to a UTF-8 path through the host's save with parameters.
void saveCopyThroughHost(hostsdk::Document document, const std::string& utf8Path);

}  // namespace quillmark::testing
