/*
 * Writes a blank document, opens it in a host rig, and wraps the pdfEditWrite table so that each
 * embedFontNow the plug-in makes is counted before it goes on to the host. The spy's state is
 * static, so a second OpenDocument resets the count and the forwarding target of the first.
 * stampedPages saves a copy through the host, checks it with qpdf and returns each page's text;
 * pagesWith builds the expected texts to compare against.
 */
#include "integration/support/open_document.h"

#include <gtest/gtest.h>

#include "hostsdk/records.h"
#include "integration/support/recording_run_view.h"
#include "settings/default_settings.h"
#include "win/sys/cp932.h"
#include "support/plugin_layers.h"

namespace quillmark::testing {
namespace {

struct EmbedSpy {
    static inline int calls = 0;
    static inline const hostsdk::PDFEditWriteTable* real = nullptr;
    static void embedFontNow(hostsdk::Font font, hostsdk::CosDocument document) {
        ++calls;
        real->embedFontNow(font, document);
    }
};

}  // namespace

OpenDocument::OpenDocument(int pages, hostapp::tables::HostConfig config, const std::string& fileName)
    : path(dir.file(fileName)), rig(std::move(config)), pageCount(pages) {
    writeBlankPdf(path, pageCount);
    document = rig.open(path);
    // The spy works on a copy, so only one entry changes; the host's own table stays as it was and
    // is what the spy forwards to.
    spyTable_ = *rig.tables().pdfEditWrite.table;
    EmbedSpy::real = rig.tables().pdfEditWrite.table;
    EmbedSpy::calls = 0;
    spyTable_.embedFontNow = &EmbedSpy::embedFontNow;
    host::HostTables tables = rig.tables();
    tables.pdfEditWrite.table = &spyTable_;
    // Reinstalls the full set with the spy in place of the table HostRig installed.
    host::installHostTables(tables);
}

OpenDocument::~OpenDocument() { rig.close(document); }

settings::NumberingSettings OpenDocument::settings() const {
    settings::NumberingSettings settings = settings::defaultSettings(pageCount, 0);
    settings.font = "IPAexGothic";
    settings.format = "%page%/%total%";
    settings.backup = false;
    return settings;
}

int OpenDocument::embedCalls() const { return EmbedSpy::calls; }

std::vector<std::string> OpenDocument::stampedPages(const std::string& copyName) {
    const std::string copy = dir.file(copyName);
    saveCopyThroughHost(document, copy);
    const ToolResult check = runTool("qpdf --check " + shellQuote(copy));
    EXPECT_EQ(check.exitCode, 0) << check.output;
    return pageTexts(copy);
}

std::vector<std::string> pagesWith(const std::vector<std::pair<int, std::string>>& stamps, int pageCount) {
    std::vector<std::string> pages(static_cast<std::size_t>(pageCount));
    // Pages count from 1, and at() throws for page 0 or past pageCount; e.g. {{2, "2/3"}} with 3
    // gives {"", "2/3", ""}.
    for (const auto& [page, text] : stamps) pages.at(static_cast<std::size_t>(page - 1)) = text;
    return pages;
}

void saveCopyThroughHost(hostsdk::Document document, const std::string& utf8Path) {
    const host::HostTables& t = host::hostTables();
    hostsdk::FileSystem fileSystem = t.core->defaultFileSystem();
    hostsdk::Path target = t.core->makePath(fileSystem, t.core->atomFromString(hostsdk::kPathKindCString),
                                            win::sys::utf8ToCp932(utf8Path).c_str(), nullptr);
    hostsdk::SaveParams params{};
    params.size = sizeof params;
    params.newPath = target;
    params.fileSystem = fileSystem;
    params.copyOnly = hostsdk::kTrue;
    t.pdModel->saveWithParams(document, &params);
    t.core->releasePath(fileSystem, target);
}

}  // namespace quillmark::testing
