// Stamping throughput: a generated document of N pages gets "- %page% / %total% -" on every page
// through the plug-in's stampPage over the real host, the font subset is embedded and the file is
// saved. Each size runs in a child process so that its peak memory is its own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <time.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "compose/compose_output_text.h"
#include "host/document_names.h"
#include "host/host_tables.h"
#include "settings/default_settings.h"
#include "stamp/font_resolution.h"
#include "stamp/page_stamping.h"
#include "tables/host.h"
#include "win/sys/cp932.h"

namespace {

// <chrono> cannot be compiled with the plug-in's code page 932 literals, so the clock is POSIX's.
struct Clock {
    using time_point = double;
    // Monotonic seconds as a double, unaffected by changes to the wall clock; 3 s and 250000000 ns
    // gives 3.25.
    static double now() {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return ts.tv_sec + ts.tv_nsec / 1e9;
    }
};

// A document of `pages` A4 pages, each with one line of its own text.
void writeDocument(const std::string& path, int pages) {
    QPDF pdf;
    pdf.emptyPDF();
    // One indirect Helvetica font, shared by every page through the resources.
    QPDFObjectHandle font = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"));
    // The resources are a single indirect object that every page refers to, so the file holds one
    // copy rather than one per page.
    QPDFObjectHandle resources = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Font << >> >>"));
    resources.getKey("/Font").replaceKey("/F1", font);
    QPDFPageDocumentHelper document(pdf);
    for (int i = 0; i < pages; ++i) {
        // 595.28 by 841.89 points is A4.
        QPDFObjectHandle page = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 595.28 841.89] >>");
        page.replaceKey("/Resources", resources);
        // The page number makes each page's text differ.
        const std::string content =
            "BT /F1 11 Tf 72 760 Td (Body text of page " + std::to_string(i + 1) + " of the bench document.) Tj ET\n";
        page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, content));
        // false appends the page after the existing ones.
        document.addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
    }
    QPDFWriter writer(pdf, path.c_str());
    writer.write();
}

// Only its address is used, as an extension id unique in this process.
int extensionTag;

// Asks the host for the table by name and version and stores it with the version the host reports,
// or 0 when the host has none.
template <class Table>
void request(const hostapp::tables::Host& host, quillmark::host::HostTableSlot<Table>& slot) {
    const void* table = host.requestTable(Table::kName, Table::kVersion);
    slot.store(table, table ? host.tableVersion(table) : 0);
}

// Must run before hostTables() is read: installHostTables makes these the tables every later call
// goes through.
void installTables(hostapp::tables::Host& host) {
    quillmark::host::HostTables tables;
    tables.mainWindow = host.mainWindow();
    tables.extensionId = reinterpret_cast<hostsdk::ExtensionId>(&extensionTag);
    request(host, tables.core);
    request(host, tables.acroSupport);
    request(host, tables.pdModel);
    request(host, tables.pdfEditWrite);
    request(host, tables.pdfEditRead);
    request(host, tables.pdSysFont);
    request(host, tables.pagePDEContent);
    request(host, tables.asExtra);
    quillmark::host::installHostTables(tables);
}

double seconds(double from, double to) { return to - from; }

// Stamps every page of a fresh document of `pages` pages; returns 0 on success.
int runOnce(const std::string& folder, int pages) {
    // One file per size, e.g. bench-1000.pdf in the temporary folder.
    const std::string path = folder + "/bench-" + std::to_string(pages) + ".pdf";
    writeDocument(path, pages);

    hostapp::tables::Host host;
    installTables(host);
    const quillmark::host::HostTables& t = quillmark::host::hostTables();

    // Timing starts after the document is generated, so total covers opening, stamping, embedding
    // and saving.
    const auto start = Clock::now();
    hostsdk::FileSystem fileSystem = t.core->defaultFileSystem();
    // The host path is built from a code page 932 C string.
    const std::string cp932Path = win::sys::utf8ToCp932(path);
    hostsdk::Path hostPath =
        t.core->makePath(fileSystem, t.core->atomFromString(hostsdk::kPathKindCString), cp932Path.c_str(), nullptr);
    hostsdk::Document document = t.pdModel->openDocument(hostPath, fileSystem, nullptr, hostsdk::kFalse);
    t.core->releasePath(fileSystem, hostPath);

    // composeOutputText fills the format with page index + 1 and the page count.
    quillmark::settings::NumberingSettings settings = quillmark::settings::defaultSettings(pages, 0);
    settings.format = "- %page% / %total% -";
    settings.posV = quillmark::settings::PosV::Footer;
    settings.posH = quillmark::settings::PosH::Center;
    const std::string fileName = quillmark::host::GetPDFFileName(document);
    const std::string filePath = quillmark::host::GetPDFPathName(document);

    // One font and one colour space serve every page; if either cannot be made, nothing is
    // stamped.
    hostsdk::Font font = quillmark::stamp::createPDEFont("IPAexGothic");
    hostsdk::ColorSpace colorSpace = quillmark::stamp::createPDEColorSpace();
    if (font == nullptr || colorSpace == nullptr) {
        std::fprintf(stderr, "no font or colour space\n");
        return 1;
    }
    hostsdk::GraphicState graphicState;
    quillmark::stamp::fillGraphicState(graphicState, colorSpace, 0, 0, 0);

    try {
        const auto stampStart = Clock::now();
        for (int index = 0; index < pages; ++index) {
            const std::string text =
                quillmark::compose::composeOutputText(settings, index + 1, pages, fileName, filePath, "");
            // PageStamp gets the 0-based page index and the 1-based number; the style sets size
            // 12.
            quillmark::stamp::stampPage(document, quillmark::stamp::PageStamp{index, text, index + 1},
                                        quillmark::stamp::StampStyle{font, graphicState, 12}, settings, false);
        }
        const auto stamped = Clock::now();
        // Embedding runs once, after every page is stamped.
        t.pdfEditWrite->embedFontNow(font, t.pdModel->cosDocument(document));
        t.pdModel->saveDocument(document, hostsdk::kSaveFlagsNone, nullptr, fileSystem, nullptr, nullptr);
        // Closing and releasing fall outside the timed span.
        const auto saved = Clock::now();
        t.pdModel->closeDocument(document);
        t.pdfEditWrite->releaseFont(font);
        t.pdfEditWrite->releaseColorSpace(colorSpace);

        // ru_maxrss is read as kilobytes here; each size runs in its own child, so this peak
        // belongs to this size alone.
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const double total = seconds(start, saved);
        // Rates are pages over seconds: 10000 pages in 20 s overall reads as 500 pages/s.
        std::printf("%6d pages: stamping %.2f s, embed + save %.2f s, total %.2f s; %.0f pages/s overall "
                    "(%.0f pages/s stamping); peak memory %.1f MB; file %.1f MB\n",
                    pages, seconds(stampStart, stamped), seconds(stamped, saved), total, pages / total,
                    pages / seconds(stampStart, stamped), usage.ru_maxrss / 1024.0,
                    std::filesystem::file_size(path) / 1048576.0);
    } catch (const hostsdk::HostError& error) {
        std::fprintf(stderr, "host error %d\n", error.code());
        return 1;
    }
    return 0;
}

}  // namespace

int main() {
    // mkdtemp replaces the XXXXXX in place, which is why the string's own writable buffer is
    // passed.
    std::string folder = (std::filesystem::temp_directory_path() / "qm-stamp-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        return 1;
    }
    int status = 0;
    for (int pages : {1000, 10000}) {
        // Flushed before fork so output still buffered is not written twice, once by each process.
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            const int result = runOnce(folder, pages);
            // _Exit skips stdio flushing, atexit handlers and static destructors, so the child's
            // output is flushed by hand first.
            std::fflush(stdout);
            std::_Exit(result);
        }
        int childStatus = 0;
        waitpid(child, &childStatus, 0);
        // A child that failed or did not exit normally makes the run fail, but the next size still
        // runs.
        if (!WIFEXITED(childStatus) || WEXITSTATUS(childStatus) != 0) {
            status = 1;
        }
    }
    // With QM_BENCH_KEEP set the generated documents are kept; otherwise the folder is removed.
    if (std::getenv("QM_BENCH_KEEP") != nullptr) {
        std::printf("documents kept in %s\n", folder.c_str());  // to check them with qpdf and poppler
    } else {
        std::filesystem::remove_all(folder);
    }
    return status;
}
