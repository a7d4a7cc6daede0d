/*
 * Gives tests the host's tables as a plug-in reaches them, plus helpers over them.
 * PluginView::request fills every table pointer by name and version through the core table, so it
 * must run before path, open or takeText use core, model or extra. Paths are turned from UTF-8
 * into code page 932 before the host sees them. Host text is read as a UTF-16 copy and converted,
 * and then both the copy and the text object are freed.
 */
#include "hostapp/tables/support/host_tables.h"

#include "hostapp/engine/support/pdf_fixtures.h"
#include "tables/host_object_guard.h"
#include "win/sys/cp932.h"

namespace hostapp::tables::testing {

namespace {

template <typename Table>
const Table* requestTable(const hostsdk::CoreTable* core) {
    // The name is first turned into an atom, then the table is requested at the type's own version
    // and cast to that type.
    return static_cast<const Table*>(core->requestTable(core->atomFromString(Table::kName), Table::kVersion));
}

}  // namespace

PluginView PluginView::request() {
    PluginView view{};
    view.core = TableCatalogue::coreTable();
    view.model = requestTable<hostsdk::PDModelTable>(view.core);
    view.editWrite = requestTable<hostsdk::PDFEditWriteTable>(view.core);
    view.editRead = requestTable<hostsdk::PDFEditReadTable>(view.core);
    view.sysFont = requestTable<hostsdk::PDSysFontTable>(view.core);
    view.content = requestTable<hostsdk::PagePDEContentTable>(view.core);
    view.view = requestTable<hostsdk::AcroViewTable>(view.core);
    view.extra = requestTable<hostsdk::ASExtraTable>(view.core);
    view.support = requestTable<hostsdk::AcroSupportTable>(view.core);
    return view;
}

hostsdk::Path PluginView::path(const std::string& utf8Path) const {
    std::string text = cp932(utf8Path);
    return core->makePath(core->defaultFileSystem(), atom(hostsdk::kPathKindCString), text.c_str(), nullptr);
}

hostsdk::Document PluginView::open(const std::string& utf8Path) const {
    const hostsdk::FileSystem fileSystem = core->defaultFileSystem();
    // The release lambda captures the file system by value, so the path is released on the same
    // file system it was made on.
    HostObjectGuard made(path(utf8Path), [this, fileSystem](hostsdk::Path held) { core->releasePath(fileSystem, held); });
    return model->openDocument(made.get(), fileSystem, nullptr, hostsdk::kFalse);
}

std::string PluginView::takeText(hostsdk::Text text) const {
    char16_t* copy = extra->textUtf16Copy(text);
    std::string result = win::sys::utf16ToUtf8(copy);
    // The copy is freed before the text object is destroyed, and the UTF-8 result is already built
    // by then.
    core->memFree(copy);
    extra->destroyText(text);
    return result;
}

hostsdk::ExtensionId testExtension() {
    // A function-local static has one stable address for the whole process, so every call returns
    // the same id and it cannot equal another object's address.
    static int extension;
    return reinterpret_cast<hostsdk::ExtensionId>(&extension);
}

std::string cp932(const std::string& utf8) {
    return win::sys::utf8ToCp932(utf8);
}

void writeOnePagePdf(const std::string& path) {
    engine::testing::FixtureDocument layout;
    // A media box of 595 by 842 points is the A4 page size.
    layout.inheritedMediaBox = engine::Rect{0, 0, 595, 842};
    layout.pages = {{engine::testing::showTextContent("one page"), {}, {}}};
    engine::testing::writeFixture(path, layout);
}

}  // namespace hostapp::tables::testing
