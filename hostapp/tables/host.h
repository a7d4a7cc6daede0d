#pragma once

#include <string_view>
#include <vector>

#include "engine/missing_glyphs.h"
#include "hostsdk/types.h"
#include "tables/atom_table.h"
#include "tables/document_views.h"
#include "tables/error_injection.h"
#include "tables/host_config.h"
#include "tables/host_memory.h"
#include "tables/host_window.h"
#include "tables/menus_and_toolbars.h"
#include "tables/object_registries.h"
#include "tables/shared_objects.h"
#include "tables/stamped_texts.h"
#include "tables/stamp_warnings.h"
#include "tables/system_font_handles.h"
#include "tables/table_catalogue.h"

namespace hostapp::tables {

// The PDF host as plug-ins see it, made of the services below: its configuration and atoms, the
// objects behind the handles it hands out, its function tables, the documents and the view of
// the application, its main window, menus and toolbars, memory, system fonts and the characters
// stamped without a glyph. The table
// functions are plain functions; they act on the current host, of which there is one at a time
// (a new Host becomes current; makeCurrent switches).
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
    AtomTable& atoms() { return atoms_; }

    ObjectRegistries& objects() { return objects_; }
    const TableCatalogue& catalogue() const { return catalogue_; }
    ErrorInjection& injection() { return injection_; }
    SharedObjects& sharedObjects() { return sharedObjects_; }
    DocumentViews& documents() { return documents_; }
    const DocumentViews& documents() const { return documents_; }
    HostWindow& window() { return window_; }
    const HostWindow& window() const { return window_; }
    MenusAndToolbars& menus() { return menus_; }
    SystemFontHandles& systemFonts() { return systemFonts_; }
    HostMemory& memory() { return memory_; }
    const HostMemory& memory() const { return memory_; }

    // The characters that pages were stamped with in fonts lacking their glyphs, since the
    // application last took them (missing_glyph_warning.h makes the warnings of them).
    engine::MissingGlyphs& missingGlyphs() { return missingGlyphs_; }
    // The text of every stamp drawn onto a page, by document (stamped_texts.h).
    StampedTexts& stampedTexts() { return stampedTexts_; }
    const StampedTexts& stampedTexts() const { return stampedTexts_; }
    // The warnings about where stamps landed (stamp_warnings.h).
    StampChecks& stampChecks() { return stampChecks_; }

    // Shortcuts for callers that hold the host only to reach its tables, its window or what it saved.
    const void* requestTable(std::string_view name, hostsdk::Version version) const {
        return catalogue_.requestTable(name, version);
    }
    hostsdk::Version tableVersion(const void* table) const { return catalogue_.tableVersion(table); }
    hostsdk::WindowHandle mainWindow() const { return window_.mainWindow(); }
    const std::vector<SaveRecord>& saves() const { return documents_.saves(); }

private:
    HostConfig config_;
    AtomTable atoms_;
    ObjectRegistries objects_;
    TableCatalogue catalogue_{config_};
    ErrorInjection injection_{config_.injectedErrors};
    SharedObjects sharedObjects_{objects_};
    DocumentViews documents_{config_, objects_, sharedObjects_};
    MenusAndToolbars menus_{objects_};
    SystemFontHandles systemFonts_;
    HostWindow window_;
    engine::MissingGlyphs missingGlyphs_;
    StampedTexts stampedTexts_;
    StampChecks stampChecks_;
    HostMemory memory_;  // last, so that the blocks still held are freed first
};

}  // namespace hostapp::tables
