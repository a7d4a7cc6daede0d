#include "tables/host.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include <sys/stat.h>

#include "tables/host_call.h"
#include "tables/host_paths.h"
#include "tables/host_tables.h"
#include "win/sys/cp932.h"
#include "win/ui/message_box.h"

namespace hostapp::tables {

namespace {

Host* currentHost = nullptr;

hostsdk::HostError hostError(hostsdk::ErrorCode code) {
    return hostsdk::HostError(code);
}

const TableEntry* tableNamed(std::string_view name) {
    for (const TableEntry& entry : allTables()) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

const TableEntry* tableAt(const void* table) {
    for (const TableEntry& entry : allTables()) {
        if (entry.table == table) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

Host::Host(HostConfig config)
    : config_(std::move(config)), mainWindow_(reinterpret_cast<hostsdk::WindowHandle>(this)) {
    buildMenuBar();
    currentHost = this;
}

Host::~Host() {
    if (currentHost == this) {
        currentHost = nullptr;
    }
    for (auto& [block, size] : blocks_) {
        std::free(block);
    }
    // Pages and text elements refer to documents and fonts; let them go first.
    objects_.pages.clear();
    objects_.textElements.clear();
    objects_.views.clear();
    objects_.documents.clear();
}

Host* Host::current() {
    return currentHost;
}

Host& Host::requireCurrent() {
    if (currentHost == nullptr) {
        throw hostError(hostsdk::errors::kGeneral);
    }
    return *currentHost;
}

void Host::makeCurrent() {
    currentHost = this;
}

// ---- Tables -------------------------------------------------------------------------------

const void* Host::requestTable(std::string_view name, hostsdk::Version version) const {
    const TableEntry* entry = tableNamed(name);
    if (entry == nullptr || config_.refusedTables.count(std::string(name)) != 0) {
        return nullptr;
    }
    auto offered = config_.offeredVersions.find(std::string(name));
    hostsdk::Version highest = offered == config_.offeredVersions.end() ? entry->version : offered->second;
    return version <= highest ? entry->table : nullptr;
}

hostsdk::Version Host::tableVersion(const void* table) const {
    const TableEntry* entry = tableAt(table);
    if (entry == nullptr) {
        return hostsdk::kUnknownVersion;
    }
    if (auto reported = config_.reportedVersions.find(entry->name); reported != config_.reportedVersions.end()) {
        return reported->second;
    }
    if (auto offered = config_.offeredVersions.find(entry->name); offered != config_.offeredVersions.end()) {
        return offered->second;
    }
    return entry->version;
}

const hostsdk::CoreTable* Host::coreTable() {
    return &tables::coreTable();
}

// ---- Error injection ----------------------------------------------------------------------

void Host::enter(std::string_view operation, std::optional<int> pageIndex) {
    std::optional<hostsdk::ErrorCode> due;
    for (InjectedError& injected : config_.injectedErrors) {
        if (injected.operation != operation || (injected.pageIndex && injected.pageIndex != pageIndex)) {
            continue;
        }
        int call = ++injected.callsSeen;
        bool isDue = call == injected.callNumber || (injected.repeat && call > injected.callNumber);
        if (isDue && !due) {
            due = injected.code;
        }
    }
    if (due) {
        throw hostError(*due);
    }
}

// ---- Documents ----------------------------------------------------------------------------

HostDocument& Host::openDocument(const std::string& cp932Path, bool hostOwned) {
    return raising([&]() -> HostDocument& {
        if (cp932Path.empty()) {
            throw hostError(hostsdk::errors::kBadPath);
        }
        std::string absolute = absoluteHostPath(cp932Path);
        std::string systemPath = systemPathOf(absolute);
        struct stat info {};
        if (::stat(systemPath.c_str(), &info) != 0) {
            throw hostError(hostsdk::errors::kFileNotFound);
        }
        if (!S_ISREG(info.st_mode)) {
            throw hostError(hostsdk::errors::kFileOpen);
        }
        std::unique_ptr<engine::Document> opened = engine::Document::open(systemPath);
        if (config_.claimDocuments && !opened->claimExclusively()) {
            throw hostError(hostsdk::errors::kFileInUse);
        }
        opened->allowIncompleteSaves(config_.allowIncompleteSaves);
        return *objects_.documents.make(std::move(opened), absolute, hostOwned);
    });
}

void Host::closeDocument(HostDocument& document) {
    std::vector<HostPage*> pages;
    objects_.pages.forEach([&](HostPage& page) {
        if (page.document == &document) {
            pages.push_back(&page);
        }
    });
    for (HostPage* page : pages) {
        page->acquisitions = 0;
        releasePage(*page);
    }
    std::vector<HostDocView*> views;
    objects_.views.forEach([&](HostDocView& view) {
        if (view.document == &document) {
            views.push_back(&view);
        }
    });
    for (HostDocView* view : views) {
        if (activeView_ == view) {
            activeView_ = nullptr;
        }
        objects_.views.erase(view);
    }
    objects_.documents.erase(&document);
}

hostsdk::DocView Host::openActiveDocument(const std::string& path) {
    // The plug-in sees paths in code page 932; one that does not survive it names another file.
    if (!win::sys::firstCharacterLostInCp932(path).empty()) {
        throw hostError(hostsdk::errors::kUnsupportedName);
    }
    HostDocument& document = openDocument(hostPathOf(path), true);
    closeActiveDocument();
    HostDocView* view = objects_.views.make();
    view->document = &document;
    activeView_ = view;
    return toHandle<hostsdk::DocView>(view);
}

void Host::closeActiveDocument() {
    if (activeView_ != nullptr) {
        closeDocument(*activeView_->document);
    }
}

void Host::requireFileSystem(hostsdk::FileSystem fileSystem) const {
    if (fileSystem != nullptr && static_cast<const void*>(fileSystem) != &fileSystem_) {
        throw hostError(hostsdk::errors::kBadParameter);
    }
}

HostDocument* Host::findDocumentOfFile(const void* fileHandle) const {
    return objects_.documents.findIf([&](HostDocument& d) { return &d.file == fileHandle; });
}

HostDocument* Host::findDocumentOfCos(const void* cosHandle) const {
    return objects_.documents.findIf([&](HostDocument& d) { return &d.cos == cosHandle; });
}

HostContent* Host::findContent(const void* contentHandle) const {
    HostContent* result = nullptr;
    objects_.pages.forEach([&](HostPage& page) {
        for (auto& [extension, content] : page.contents) {
            if (content.get() == contentHandle) {
                result = content.get();
            }
        }
    });
    return result;
}

// ---- Shared objects -----------------------------------------------------------------------

void Host::releaseTextElement(HostTextElement& element) {
    if (--element.references > 0) {
        return;
    }
    std::vector<HostTextRun> runs = std::move(element.runs);
    objects_.textElements.erase(&element);
    for (HostTextRun& run : runs) {
        releaseFont(*run.font);
    }
}

void Host::releaseFont(HostFont& font) {
    if (--font.references <= 0) {
        objects_.fonts.erase(&font);
    }
}

void Host::destroyContent(HostPage& page, hostsdk::ExtensionId extension) {
    auto found = page.contents.find(extension);
    if (found == page.contents.end()) {
        return;
    }
    std::unique_ptr<HostContent> content = std::move(found->second);
    page.contents.erase(found);
    for (HostTextElement* element : content->elements) {
        releaseTextElement(*element);
    }
}

void Host::releasePage(HostPage& page) {
    if (--page.acquisitions > 0) {
        return;
    }
    while (!page.contents.empty()) {
        destroyContent(page, page.contents.begin()->first);
    }
    objects_.pages.erase(&page);
}

const std::vector<std::unique_ptr<HostSysFont>>& Host::sysFonts() {
    if (!sysFontsListed_) {
        for (const engine::SystemFont& font : engine::systemFonts()) {
            sysFonts_.push_back(std::make_unique<HostSysFont>(HostSysFont{&font}));
        }
        sysFontsListed_ = true;
    }
    return sysFonts_;
}

HostSysFont& Host::requireSysFont(const void* handle) {
    for (const auto& font : sysFonts()) {
        if (font.get() == handle) {
            return *font;
        }
    }
    throw hostError(hostsdk::errors::kBadParameter);
}

// ---- Alerts and memory --------------------------------------------------------------------

void Host::showAlert(const std::string& text) {
    alerts_.push_back(text);
    win::ui::showMessageBox(mainWindow_, text, config_.productName, win::ui::kMbOk | win::ui::kMbIconWarning);
}

void* Host::allocate(std::size_t size) {
    void* block = std::malloc(std::max<std::size_t>(size, 1));
    if (block == nullptr) {
        throw hostError(hostsdk::errors::kOutOfMemory);
    }
    blocks_.emplace(block, size);
    return block;
}

void Host::free(void* block) {
    auto found = blocks_.find(block);
    if (found != blocks_.end()) {
        std::free(block);
        blocks_.erase(found);
    }
}

// ---- Menus and toolbars -------------------------------------------------------------------

HostMenu& Host::addHostMenu(std::vector<HostMenuItem*>* into, const char* name, const char* utf8Title) {
    HostMenu* menu = objects_.menus.make();
    menu->name = name;
    menu->title = win::sys::utf8ToCp932(utf8Title);
    menu->hostOwned = true;
    if (into == nullptr) {
        menuBar_.menus.push_back(menu);
    } else {
        HostMenuItem* item = objects_.menuItems.make();
        item->name = name;
        item->title = menu->title;
        item->submenu = menu;
        into->push_back(item);
    }
    return *menu;
}

void Host::buildMenuBar() {
    addHostMenu(nullptr, "File", "ファイル");
    addHostMenu(nullptr, "Edit", "編集");
    addHostMenu(nullptr, "View", "表示");
    addHostMenu(nullptr, hostsdk::kMenuExtensions, "プラグイン");
    HostMenu& help = addHostMenu(nullptr, "Help", "ヘルプ");
    addHostMenu(&help.items, hostsdk::kMenuUsingExtensions, "プラグインのヘルプ");
    addHostMenu(&help.items, hostsdk::kMenuAboutExtensions, "プラグインについて");
    for (HostMenuItem* item : help.items) {
        item->menu = &help;
    }
}

HostMenu* Host::findMenu(std::string_view name) const {
    std::set<const HostMenu*> seen;  // a plug-in can make a menu its own submenu
    std::vector<HostMenu*> pending(menuBar_.menus.rbegin(), menuBar_.menus.rend());
    while (!pending.empty()) {
        HostMenu* menu = pending.back();
        pending.pop_back();
        if (!seen.insert(menu).second) {
            continue;
        }
        if (menu->name == name) {
            return menu;
        }
        for (auto item = menu->items.rbegin(); item != menu->items.rend(); ++item) {
            if ((*item)->submenu != nullptr) {
                pending.push_back((*item)->submenu);
            }
        }
    }
    return nullptr;
}

HostMenuItem* Host::findMenuItem(std::string_view name) const {
    return objects_.menuItems.findIf([&](HostMenuItem& item) { return item.name == name; });
}

HostToolbar* Host::findToolbar(std::string_view name) const {
    for (HostToolbar* toolbar : toolbarOrder_) {
        if (toolbar->name == name) {
            return toolbar;
        }
    }
    return nullptr;
}

void Host::releaseMenu(HostMenu& menu) {
    if (menu.acquisitions > 0) {
        --menu.acquisitions;
    }
    if (menu.hostOwned || menu.acquisitions > 0) {
        return;
    }
    std::vector<HostMenuItem*> items = std::move(menu.items);
    objects_.menus.erase(&menu);
    for (HostMenuItem* item : items) {
        item->menu = nullptr;
        freeMenuItemIfUnused(*item);
    }
}

void Host::freeMenuItemIfUnused(HostMenuItem& item) {
    if (!item.creatorReleased || item.menu != nullptr) {
        return;
    }
    HostMenu* submenu = item.submenu;
    objects_.menuItems.erase(&item);
    if (submenu != nullptr && objects_.menus.find(submenu) != nullptr) {
        releaseMenu(*submenu);
    }
}

void Host::removeMenuItem(HostMenuItem& item) {
    if (item.menu != nullptr) {
        std::erase(item.menu->items, &item);
        item.menu = nullptr;
    }
    freeMenuItemIfUnused(item);
}

HostToolbar& Host::addToolbar(std::string name, std::string title) {
    HostToolbar* toolbar = objects_.toolbars.make();
    toolbar->name = std::move(name);
    toolbar->title = std::move(title);
    toolbarOrder_.push_back(toolbar);
    return *toolbar;
}

void Host::setPlacement(const std::string& toolbarName, ToolbarPlacement placement) {
    placements_[toolbarName] = std::move(placement);
}

void Host::runExecute(const BoundProc& execute) {
    if (execute) {
        hostsdk::fromAnyProc<hostsdk::ExecuteProc>(execute.proc)(execute.clientData);
    }
}

bool Host::runComputeEnabled(const BoundProc& computeEnabled) {
    if (!computeEnabled) {
        return true;
    }
    return hostsdk::fromAnyProc<hostsdk::ComputeEnabledProc>(computeEnabled.proc)(computeEnabled.clientData) !=
           hostsdk::kFalse;
}

}  // namespace hostapp::tables
