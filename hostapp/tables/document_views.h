#pragma once

#include <string>
#include <vector>

#include "hostsdk/types.h"
#include "tables/host_config.h"
#include "tables/host_objects.h"
#include "tables/object_registries.h"
#include "tables/shared_objects.h"

namespace hostapp::tables {

// Told what happens to documents and views, so that an application can show them: a view opened
// in a window of a plug-in, a view about to close, a document whose pages or saved state changed.
class DocumentViewsObserver {
public:
    virtual ~DocumentViewsObserver() = default;
    virtual void viewOpened(HostDocView& view) = 0;
    virtual void viewClosing(HostDocView& view) = 0;
    virtual void documentChanged(HostDocument& document) = 0;
};

// The documents the host has open, the views that show them, the one view of the host
// application (the active document), and the record of every save asked for.
class DocumentViews {
public:
    DocumentViews(const HostConfig& config, ObjectRegistries& objects, SharedObjects& shared)
        : config_(config), objects_(objects), shared_(shared) {}

    // Opens a file given as a code page 932 path; relative paths are taken from the current folder.
    HostDocument& openDocument(const std::string& cp932Path, bool hostOwned);
    // Closes a document with everything acquired of it (pages, contents, views).
    void closeDocument(HostDocument& document);

    // Opens a file (UTF-8 path of the system) and shows it as the active document. Replaces the
    // document shown before. Raises HostError as openDocument does.
    hostsdk::DocView openActiveDocument(const std::string& path);
    void closeActiveDocument();
    HostDocView* activeView() const { return activeView_; }

    // Installs the observer (null: none) and answers the previous one.
    DocumentViewsObserver* setObserver(DocumentViewsObserver* observer);
    // A view was opened inside a plug-in's window.
    void viewOpened(HostDocView& view);
    // The pages of a document, or whether it has unsaved changes, changed.
    void documentChanged(HostDocument& document);

    // The process ends after this run: see engine::Document::keepLibraryStateUntilExit.
    void keepDocumentsUntilExit();

    HostDocument* findDocumentOfFile(const void* fileHandle) const;
    HostDocument* findDocumentOfCos(const void* cosHandle) const;

    // The saves of documents over their own files or to a new file, oldest first.
    const std::vector<SaveRecord>& saves() const { return saves_; }
    void recordSave(SaveRecord record) { saves_.push_back(std::move(record)); }
    // Records a save of `document` and tells the observer when it succeeded.
    void recordSave(HostDocument& document, SaveRecord record);

private:
    const HostConfig& config_;
    ObjectRegistries& objects_;
    SharedObjects& shared_;
    HostDocView* activeView_ = nullptr;
    DocumentViewsObserver* observer_ = nullptr;
    std::vector<SaveRecord> saves_;
};

}  // namespace hostapp::tables
