/*
 * Keeps the host's documents and views. openDocument checks the file on disk and opens it through
 * the engine. closeDocument releases every page and view pointing at a document before erasing it.
 * The active view is the application's single view, and an optional observer hears of views
 * opening and closing and of changed documents.
 */
#include "tables/document_views.h"

#include <memory>
#include <utility>

#include <sys/stat.h>

#include "tables/host_call.h"
#include "tables/host_paths.h"
#include "win/sys/cp932.h"

namespace hostapp::tables {

namespace {

hostsdk::HostError hostError(hostsdk::ErrorCode code) {
    return hostsdk::HostError(code);
}

}  // namespace

HostDocument& DocumentViews::openDocument(const std::string& cp932Path, bool hostOwned) {
    return raising([&]() -> HostDocument& {
        // An empty path is refused as kBadPath before any conversion.
        if (cp932Path.empty()) {
            throw hostError(hostsdk::errors::kBadPath);
        }
        // The absolute host-form path is kept in the document, and its system form is used for
        // stat and the engine.
        std::string absolute = absoluteHostPath(cp932Path);
        std::string systemPath = systemPathOf(absolute);
        struct stat info {};
        if (::stat(systemPath.c_str(), &info) != 0) {
            throw hostError(hostsdk::errors::kFileNotFound);
        }
        // A folder or other non-regular file exists but cannot be opened, hence kFileOpen rather
        // than kFileNotFound.
        if (!S_ISREG(info.st_mode)) {
            throw hostError(hostsdk::errors::kFileOpen);
        }
        std::unique_ptr<engine::Document> opened = engine::Document::open(systemPath);
        // With claimDocuments set, a file that cannot be claimed raises kFileInUse, and the
        // unique_ptr drops the opened document.
        if (config_.claimDocuments && !opened->claimExclusively()) {
            throw hostError(hostsdk::errors::kFileInUse);
        }
        opened->allowIncompleteSaves(config_.allowIncompleteSaves);
        return *objects_.documents.make(std::move(opened), absolute, hostOwned);
    });
}

void DocumentViews::closeDocument(HostDocument& document) {
    // Matching pages are gathered first and released afterwards, so the registry is not changed
    // while forEach walks it. acquisitions is zeroed before each release.
    std::vector<HostPage*> pages;
    objects_.pages.forEach([&](HostPage& page) {
        if (page.document == &document) {
            pages.push_back(&page);
        }
    });
    for (HostPage* page : pages) {
        page->acquisitions = 0;
        shared_.releasePage(*page);
    }
    std::vector<HostDocView*> views;
    objects_.views.forEach([&](HostDocView& view) {
        if (view.document == &document) {
            views.push_back(&view);
        }
    });
    // The observer hears of each view before it is erased. The active view pointer is cleared so
    // that it never points at an erased view.
    for (HostDocView* view : views) {
        if (observer_ != nullptr) {
            observer_->viewClosing(*view);
        }
        if (activeView_ == view) {
            activeView_ = nullptr;
        }
        objects_.views.erase(view);
    }
    objects_.documents.erase(&document);
}

hostsdk::DocView DocumentViews::openActiveDocument(const std::string& path) {
    // The plug-in sees paths in code page 932; one that does not survive it names another file.
    if (!win::sys::firstCharacterLostInCp932(path).empty()) {
        throw hostError(hostsdk::errors::kUnsupportedName);
    }
    // The new document opens before the old one closes, so a failed open leaves the current active
    // document in place.
    HostDocument& document = openDocument(hostPathOf(path), true);
    closeActiveDocument();
    HostDocView* view = objects_.views.make();
    view->document = &document;
    activeView_ = view;
    return toHandle<hostsdk::DocView>(view);
}

// Documents with no engine are skipped.
void DocumentViews::keepDocumentsUntilExit() {
    objects_.documents.forEach([](HostDocument& document) {
        if (document.engine) document.engine->keepLibraryStateUntilExit();
    });
}

void DocumentViews::closeActiveDocument() {
    if (activeView_ != nullptr) {
        closeDocument(*activeView_->document);
    }
}

DocumentViewsObserver* DocumentViews::setObserver(DocumentViewsObserver* observer) {
    return std::exchange(observer_, observer);
}

void DocumentViews::viewOpened(HostDocView& view) {
    if (observer_ != nullptr) {
        observer_->viewOpened(view);
    }
}

void DocumentViews::documentChanged(HostDocument& document) {
    if (observer_ != nullptr) {
        observer_->documentChanged(document);
    }
}

void DocumentViews::recordSave(HostDocument& document, SaveRecord record) {
    const bool saved = record.saved;
    saves_.push_back(std::move(record));
    if (saved) {
        documentChanged(document);
    }
}

// A file handle is the address of a document's file member, so matching compares addresses.
// findDocumentOfCos does the same with the cos member.
HostDocument* DocumentViews::findDocumentOfFile(const void* fileHandle) const {
    return objects_.documents.findIf([&](HostDocument& d) { return &d.file == fileHandle; });
}

HostDocument* DocumentViews::findDocumentOfCos(const void* cosHandle) const {
    return objects_.documents.findIf([&](HostDocument& d) { return &d.cos == cosHandle; });
}

}  // namespace hostapp::tables
