/*
 * Builds the real host from a configuration and hands its function tables to the plug-in layer.
 * The constructor fills a HostTables with the main window, the module handle, the extension id and
 * each requested table, then installs it for the whole process; the destructor resets it. open,
 * save and close go through whatever tables are installed at the time. heldObjects sums up what
 * the host still holds, for leak checks.
 */
#include "integration/support/host_rig.h"

#include <sstream>

#include "win/sys/cp932.h"
#include "win/ui/bitmap_resources.h"

namespace quillmark::testing {
namespace {

// The extension id the host knows the plug-in by; any distinct non-null value serves.
int extensionTag;

template <class Table>
void request(const hostapp::tables::Host& host, HostTableSlot<Table>& slot) {
    // A table the catalogue cannot supply comes back null; it is stored with version 0 instead of
    // asking the version of a missing table.
    const void* table = host.catalogue().requestTable(Table::kName, Table::kVersion);
    slot.store(table, table ? host.catalogue().tableVersion(table) : 0);
}

}  // namespace

HostRig::HostRig(hostapp::tables::HostConfig config) : host_(std::move(config)) {
    HostTables tables;
    tables.mainWindow = host_.window().mainWindow();
    // The plug-in's code is linked into the test program, so its bitmaps belong to this module.
    tables.moduleInstance = reinterpret_cast<hostsdk::ModuleInstance>(win::ui::moduleInstanceOf(&extensionTag));
    tables.extensionId = reinterpret_cast<hostsdk::ExtensionId>(&extensionTag);
    request(host_, tables.core);
    request(host_, tables.acroSupport);
    request(host_, tables.cos);
    request(host_, tables.pdModel);
    request(host_, tables.pdfEditWrite);
    request(host_, tables.pdfEditRead);
    request(host_, tables.pdSysFont);
    request(host_, tables.pagePDEContent);
    request(host_, tables.acroView);
    request(host_, tables.pdsWrite);
    request(host_, tables.pdsRead);
    request(host_, tables.win);
    request(host_, tables.asExtra);
    // From here on tables() reads back whatever was installed last, not this local copy.
    host::installHostTables(tables);
}

HostRig::~HostRig() { host::resetHostTables(); }

hostsdk::Document HostRig::open(const std::string& utf8Path) {
    const host::HostTables& t = tables();
    hostsdk::FileSystem fileSystem = t.core->defaultFileSystem();
    // The host takes paths in code page 932, so the UTF-8 path is converted before the C-string
    // path is made.
    const std::string cp932Path = win::sys::utf8ToCp932(utf8Path);
    hostsdk::Path path = t.core->makePath(fileSystem, t.core->atomFromString(hostsdk::kPathKindCString),
                                          cp932Path.c_str(), nullptr);
    hostsdk::Document document = t.pdModel->openDocument(path, fileSystem, nullptr, hostsdk::kFalse);
    // The path serves only the open call and is released straight after it.
    t.core->releasePath(fileSystem, path);
    return document;
}

void HostRig::save(hostsdk::Document document) {
    const host::HostTables& t = tables();
    t.pdModel->saveDocument(document, hostsdk::kSaveFlagsNone, nullptr, t.core->defaultFileSystem(), nullptr,
                            nullptr);
}

void HostRig::close(hostsdk::Document document) { tables().pdModel->closeDocument(document); }

std::string HostRig::heldObjects() {
    auto& objects = host_.objects();
    std::size_t contents = 0;
    // Content streams belong to their pages, so they are summed across all pages.
    objects.pages.forEach([&](const hostapp::tables::HostPage& page) { contents += page.contents.size(); });
    std::ostringstream out;
    out << "pages=" << objects.pages.size() << " contents=" << contents
        << " textElements=" << objects.textElements.size() << " fonts=" << objects.fonts.size()
        << " callbacks=" << objects.callbacks.size() << " paths=" << objects.paths.size()
        << " texts=" << objects.texts.size() << " memory=" << host_.memory().allocatedBlocks();
    return out.str();
}

}  // namespace quillmark::testing
