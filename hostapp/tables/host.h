#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/missing_glyphs.h"
#include "hostsdk/tables.h"
#include "hostsdk/types.h"
#include "tables/atom_table.h"
#include "tables/host_config.h"
#include "tables/host_objects.h"
#include "tables/object_registry.h"

namespace hostapp::tables {

// The PDF host as plug-ins see it: its atoms, callbacks, open documents and the document shown in
// its view, text objects and path names, menus and toolbars, and the function tables that reach
// all of it. The table functions are plain functions; they act on the current host, of which
// there is one at a time (a new Host becomes current; makeCurrent switches).
class Host {
public:
    explicit Host(HostConfig config = {});
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    static Host* current();
    // The current host; raises HostError kGeneral when there is none.
    static Host& requireCurrent();
    void makeCurrent();

    HostConfig& config() { return config_; }
    const HostConfig& config() const { return config_; }

    // ---- Tables
    // The table of that name at that version (or a later compatible one), or null when the host
    // does not offer it so (unknown name, refused by the configuration, version too high).
    const void* requestTable(std::string_view name, hostsdk::Version version) const;
    // The version tableVersion reports for one of our tables, or kUnknownVersion.
    hostsdk::Version tableVersion(const void* table) const;
    // The Core table as the setup record carries it.
    static const hostsdk::CoreTable* coreTable();

    AtomTable& atoms() { return atoms_; }

    // ---- Error injection
    // Called at the start of every operation that may raise: raises the configured error when this
    // call is the one it is due at. `pageIndex` names the page the operation is about, if any.
    void enter(std::string_view operation, std::optional<int> pageIndex = std::nullopt);

    // ---- The document view of the host application
    // Opens a file (UTF-8 path of the system) and shows it as the active document. Replaces the
    // document shown before. Raises HostError as openDocument does.
    hostsdk::DocView openActiveDocument(const std::string& path);
    void closeActiveDocument();
    HostDocView* activeView() const { return activeView_; }

    hostsdk::WindowHandle mainWindow() const { return mainWindow_; }
    void setMainWindow(hostsdk::WindowHandle window) { mainWindow_ = window; }

    // The saves of documents over their own files or to a new file, oldest first.
    const std::vector<SaveRecord>& saves() const { return saves_; }
    void recordSave(SaveRecord record) { saves_.push_back(std::move(record)); }

    // Texts shown by the alert (host encoding), oldest first.
    const std::vector<std::string>& alerts() const { return alerts_; }
    void showAlert(const std::string& text);

    // The characters that pages were stamped with in fonts lacking their glyphs, since the
    // application last took them (missing_glyph_warning.h makes the warnings of them).
    engine::MissingGlyphs& missingGlyphs() { return missingGlyphs_; }

    // ---- Host memory
    void* allocate(std::size_t size);
    // Frees a block of ours; null and unknown pointers are ignored.
    void free(void* block);
    std::size_t allocatedBlocks() const { return blocks_.size(); }

    // ---- Menus and toolbars, for the application to list and use
    HostMenuBar& menuBar() { return menuBar_; }
    // The menu of that name anywhere below the menu bar (submenus included), or null.
    HostMenu* findMenu(std::string_view name) const;
    HostMenuItem* findMenuItem(std::string_view name) const;
    HostToolbar* findToolbar(std::string_view name) const;
    const std::vector<HostToolbar*>& toolbars() const { return toolbarOrder_; }
    const std::map<std::string, ToolbarPlacement>& toolbarPlacements() const { return placements_; }

    // Runs a command or enabled test as the host does when the user picks an item or a button.
    static void runExecute(const BoundProc& execute);
    static bool runComputeEnabled(const BoundProc& computeEnabled);

    // ---- Objects behind the handles (for the table functions)
    struct Objects {
        ObjectRegistry<HostCallback> callbacks;
        ObjectRegistry<HostText> texts;
        ObjectRegistry<HostPath> paths;
        ObjectRegistry<HostDocument> documents;
        ObjectRegistry<HostPage> pages;
        ObjectRegistry<HostDocView> views;
        ObjectRegistry<HostColorSpace> colorSpaces;
        ObjectRegistry<HostTextElement> textElements;
        ObjectRegistry<HostFont> fonts;
        ObjectRegistry<HostMenu> menus;
        ObjectRegistry<HostMenuItem> menuItems;
        ObjectRegistry<HostToolbar> toolbars;
        ObjectRegistry<HostToolbarButton> buttons;
    };
    Objects& objects() { return objects_; }

    HostFileSystem* fileSystem() { return &fileSystem_; }
    // Raises kBadParameter for a file system that is not ours (null stands for the default one).
    void requireFileSystem(hostsdk::FileSystem fileSystem) const;
    HostMenuBar* menuBarObject() { return &menuBar_; }

    // The system fonts, one object each, made on first use and kept as long as the host.
    const std::vector<std::unique_ptr<HostSysFont>>& sysFonts();
    HostSysFont& requireSysFont(const void* handle);

    // Lookups that span objects.
    HostDocument* findDocumentOfFile(const void* fileHandle) const;
    HostDocument* findDocumentOfCos(const void* cosHandle) const;
    HostContent* findContent(const void* contentHandle) const;

    // Opens a file given as a code page 932 path; relative paths are taken from the current folder.
    HostDocument& openDocument(const std::string& cp932Path, bool hostOwned);
    // Closes a document with everything acquired of it (pages, contents, views).
    void closeDocument(HostDocument& document);

    // Reference counting of shared objects.
    void releaseTextElement(HostTextElement& element);
    void releaseFont(HostFont& font);
    void releasePage(HostPage& page);
    void destroyContent(HostPage& page, hostsdk::ExtensionId extension);
    void releaseMenu(HostMenu& menu);
    void freeMenuItemIfUnused(HostMenuItem& item);
    void removeMenuItem(HostMenuItem& item);

    HostToolbar& addToolbar(std::string name, std::string title);
    void setPlacement(const std::string& toolbarName, ToolbarPlacement placement);

private:
    HostMenu& addHostMenu(std::vector<HostMenuItem*>* into, const char* name, const char* utf8Title);
    void buildMenuBar();

    std::vector<SaveRecord> saves_;
    HostConfig config_;
    AtomTable atoms_;
    Objects objects_;
    HostFileSystem fileSystem_;
    HostMenuBar menuBar_;
    std::vector<HostToolbar*> toolbarOrder_;
    std::map<std::string, ToolbarPlacement> placements_;
    std::vector<std::unique_ptr<HostSysFont>> sysFonts_;
    bool sysFontsListed_ = false;
    HostDocView* activeView_ = nullptr;
    hostsdk::WindowHandle mainWindow_;
    std::vector<std::string> alerts_;
    engine::MissingGlyphs missingGlyphs_;
    std::map<void*, std::size_t> blocks_;
};

}  // namespace hostapp::tables
