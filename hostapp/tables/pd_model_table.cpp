// The PDModel table: documents and pages.
#include "engine/page.h"
#include "tables/dry_run_save.h"
#include "tables/fixed_math.h"
#include "tables/host.h"
#include "tables/host_call.h"
#include "tables/host_paths.h"
#include "tables/host_tables.h"
#include "tables/stamped_page_labels.h"

namespace hostapp::tables {

namespace {

using hostsdk::HostError;
namespace errors = hostsdk::errors;

// What permissionRequest answers when the document's security refuses the operation.
constexpr std::int16_t kPermDenied = -1;

// Raises kBadParameter for a handle that is not a held document.
HostDocument& requireDocument(Host& host, hostsdk::Document document) {
    return host.objects().documents.require(document);
}

// Looks the page up and counts the call for the injected errors of that page.
HostPage& enterPage(Host& host, const char* operation, hostsdk::Page page) {
    HostPage& found = host.objects().pages.require(page);
    host.injection().enter(operation, found.index);
    return found;
}

// Built from the document's current engine on each call, so it follows the engine that save
// replaces when a document is written under a new name.
engine::Page enginePage(HostPage& page) {
    return page.document->engine->page(page.index);
}

// The injection is counted with no page index here, unlike the per-page calls.
std::int32_t pageCount(hostsdk::Document document) {
    return raising([&] {
        Host& host = Host::requireCurrent();
        host.injection().enter("pageCount");
        return static_cast<std::int32_t>(requireDocument(host, document).engine->pageCount());
    });
}

// The injection is counted for the requested index before the document is even checked.
hostsdk::Page acquirePage(hostsdk::Document document, std::int32_t index) {
    return raising([&] {
        Host& host = Host::requireCurrent();
        host.injection().enter("acquirePage", index);
        HostDocument& owner = requireDocument(host, document);
        // Validating the index first means an out-of-range request leaves no HostPage behind.
        owner.engine->page(index);  // raises for an index outside the document
        // One HostPage per (document, index): a second acquire finds it by a linear scan, raises
        // acquisitions and returns the same handle.
        HostPage* page = host.objects().pages.findIf(
            [&](const HostPage& held) { return held.document == &owner && held.index == index; });
        if (page != nullptr) {
            ++page->acquisitions;
        } else {
            page = host.objects().pages.make();
            page->document = &owner;
            page->index = index;
        }
        return toHandle<hostsdk::Page>(page);
    });
}

// Unknown handles are ignored. At the last release, SharedObjects destroys every content of the
// page before freeing it.
void releasePage(hostsdk::Page page) {
    quietly([&] {
        Host& host = Host::requireCurrent();
        if (HostPage* held = host.objects().pages.find(page)) {
            host.sharedObjects().releasePage(*held);
        }
    });
}

void mediaBox(hostsdk::Page page, hostsdk::FixedRect* box) {
    raising([&] {
        Host& host = Host::requireCurrent();
        HostPage& held = enterPage(host, "mediaBox", page);
        // The page is checked and counted before the output pointer, so a bad page reports the
        // same error whether or not the box is null.
        if (box == nullptr) {
            throw HostError(errors::kBadParameter);
        }
        *box = toFixedRect(enginePage(held).mediaBox());
    });
}

std::int16_t rotation(hostsdk::Page page) {
    return raising([&] {
        Host& host = Host::requireCurrent();
        HostPage& held = enterPage(host, "rotation", page);
        return static_cast<std::int16_t>(enginePage(held).rotation());
    });
}

void notifyContentsChanged(hostsdk::Page page) {
    raising([&] {
        Host& host = Host::requireCurrent();
        HostPage& held = enterPage(host, "notifyContentsChanged", page);
        // Only raises the document's counter; the page's content is not touched.
        ++held.document->contentsChangedCount;
    });
}

// The second and fourth arguments are ignored. Every operation other than kPermOperationModify is
// granted; modify is granted only when the engine allows changes, else kPermDenied.
std::int16_t permissionRequest(hostsdk::Document document, std::int32_t, std::int32_t operation, const void*) {
    return raising([&] {
        Host& host = Host::requireCurrent();
        host.injection().enter("permissionRequest");
        HostDocument& held = requireDocument(host, document);
        // Reading is allowed once a document is open; changes need the document's consent.
        if (operation != hostsdk::kPermOperationModify || held.engine->mayModify()) {
            return hostsdk::kPermGranted;
        }
        return kPermDenied;
    });
}

// The callback and flag arguments are ignored. The file system must be a registered one, and a
// path handle the host did not make raises kBadPath.
hostsdk::Document openDocument(hostsdk::Path path, hostsdk::FileSystem fileSystem, hostsdk::Callback, hostsdk::HostBool) {
    return raising([&] {
        Host& host = Host::requireCurrent();
        host.injection().enter("openDocument");
        host.objects().requireFileSystem(fileSystem);
        HostPath* held = host.objects().paths.find(path);
        if (held == nullptr) {
            throw HostError(errors::kBadPath);
        }
        return toHandle<hostsdk::Document>(&host.documents().openDocument(held->text, false));
    });
}

// Every save over a document's own file is recorded, so that the application can tell the user
// which files were saved and which were not.
void saveInPlace(Host& host, HostDocument& document) {
    const std::string path = systemPathOf(document.path);
    // In a dry run, nothing is written by the engine here; rehearseSave is passed false, where the
    // copy branch of save passes true.
    if (host.config().dryRun) {
        rehearseSave(host, document, path, false);
        return;
    }
    try {
        document.engine->saveInPlace();
    } catch (const engine::EngineError& error) {
        // The failure is recorded with the engine's message and rethrown, so the caller still sees
        // it.
        host.documents().recordSave({path, false, error.what(), {}, false});
        throw;
    }
    host.documents().recordSave({path, true, {}, {}, false});
}

// Copies (backups among them) are recorded as well, naming the document they copy.
void saveCopy(Host& host, HostDocument& document, const std::string& target) {
    // Built as a success up front and flipped only if the engine throws, so exactly one record is
    // kept per attempt.
    SaveRecord record{target, true, {}, systemPathOf(document.path), false};
    try {
        document.engine->saveCopy(target);
    } catch (const engine::EngineError& error) {
        record.saved = false;
        record.error = error.what();
        host.documents().recordSave(std::move(record));
        throw;
    }
    host.documents().recordSave(std::move(record));
}

// Writes the document to `newPath` (null: its own file). A copy leaves the document bound to its
// own file; otherwise the written file becomes the document's file.
void save(Host& host, HostDocument& document, hostsdk::Path newPath, hostsdk::FileSystem fileSystem, bool copyOnly) {
    // The file system is checked and the stamped pages are labelled before any branch, so dry runs
    // and in-place saves are labelled too.
    host.objects().requireFileSystem(fileSystem);
    labelStampedPages(host, document);
    if (newPath == nullptr) {
        saveInPlace(host, document);
        return;
    }
    HostPath* held = host.objects().paths.find(newPath);
    if (held == nullptr) {
        throw HostError(errors::kBadPath);
    }
    std::string target = absoluteHostPath(held->text);
    // Compared in absolute host form: a new path naming the document's own file is saved in place,
    // not as a copy.
    if (target == document.path) {
        saveInPlace(host, document);
        return;
    }
    if (host.config().dryRun) {
        rehearseSave(host, document, systemPathOf(target), true);
        return;
    }
    saveCopy(host, document, systemPathOf(target));
    // Example: a document at A saved by saveDocument to B writes B, reopens the engine from B and
    // rebinds its path to B. A later save with a null path then writes B.
    if (!copyOnly) {
        document.engine = engine::Document::open(systemPathOf(target));
        document.path = target;
    }
}

void saveDocument(hostsdk::Document document, std::uint32_t, hostsdk::Path newPath, hostsdk::FileSystem fileSystem,
                  hostsdk::ProgressMonitor, void*) {
    raising([&] {
        Host& host = Host::requireCurrent();
        host.injection().enter("saveDocument");
        // copyOnly is always false here, so this call rebinds the document to any new file it
        // writes.
        save(host, requireDocument(host, document), newPath, fileSystem, false);
    }, errors::kFileWrite);
}

void saveWithParams(hostsdk::Document document, const hostsdk::SaveParams* params) {
    raising([&] {
        Host& host = Host::requireCurrent();
        host.injection().enter("saveWithParams");
        HostDocument& held = requireDocument(host, document);
        if (params == nullptr) {
            throw HostError(errors::kBadParameter);
        }
        // The size must match exactly, so a record of any other layout is rejected before any
        // field past size is read.
        if (params->size != sizeof(hostsdk::SaveParams)) {
            throw HostError(errors::kBadRecordSize);
        }
        // Any copyOnly value other than kFalse counts as a copy.
        save(host, held, params->newPath, params->fileSystem, params->copyOnly != hostsdk::kFalse);
    }, errors::kFileWrite);
}

void closeDocument(hostsdk::Document document) {
    raising([&] {
        Host& host = Host::requireCurrent();
        host.injection().enter("closeDocument");
        HostDocument& held = requireDocument(host, document);
        // A document marked ownedByHost cannot be closed through this table.
        if (held.ownedByHost) {
            throw HostError(errors::kBadParameter);  // the view's document is closed by the host
        }
        host.documents().closeDocument(held);
    });
}

hostsdk::File documentFile(hostsdk::Document document) {
    return raising([&] {
        Host& host = Host::requireCurrent();
        host.injection().enter("documentFile");
        // The handle is the address of a member of the held document, so it stays valid only while
        // that document is held.
        return toHandle<hostsdk::File>(&requireDocument(host, document).file);
    });
}

hostsdk::CosDocument cosDocument(hostsdk::Document document) {
    return raising([&] {
        Host& host = Host::requireCurrent();
        host.injection().enter("cosDocument");
        return toHandle<hostsdk::CosDocument>(&requireDocument(host, document).cos);
    });
}

const hostsdk::PDModelTable kPDModel = {
    .pageCount = pageCount,
    .acquirePage = acquirePage,
    .releasePage = releasePage,
    .mediaBox = mediaBox,
    .rotation = rotation,
    .notifyContentsChanged = notifyContentsChanged,
    .permissionRequest = permissionRequest,
    .openDocument = openDocument,
    .saveDocument = saveDocument,
    .saveWithParams = saveWithParams,
    .closeDocument = closeDocument,
    .documentFile = documentFile,
    .cosDocument = cosDocument,
};

}  // namespace

const hostsdk::PDModelTable& pdModelTable() {
    return kPDModel;
}

}  // namespace hostapp::tables
