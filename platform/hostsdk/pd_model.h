#pragma once

// The PDModel table: documents and pages. Documents opened here belong to the caller until
// closed; the document of the active view belongs to the host. Pages are acquired by index
// (from 0) and released after use.
#include <cstdint>

#include "hostsdk/records.h"
#include "hostsdk/types.h"

namespace hostsdk {

// permissionRequest: the object and operation asked about, and the answer that grants it.
inline constexpr std::int32_t kPermObjectDocument = 1;  // the document as a whole
inline constexpr std::int32_t kPermOperationModify = 4;  // changing the document
inline constexpr std::int16_t kPermGranted = 0;

struct PDModelTable {
    static constexpr char kName[] = "PDModel";
    static constexpr Version kVersion = 0x00060000;

    // Number of pages of a document; raises kBadParameter.
    std::int32_t (*pageCount)(Document document);
    // The page at an index from 0; raises kPageOutOfRange for an index outside the document.
    Page (*acquirePage)(Document document, std::int32_t index);
    // Releases an acquired page; null is ignored.
    void (*releasePage)(Page page);
    // The page's media box in points (inherited where the page has none of its own).
    void (*mediaBox)(Page page, FixedRect* box);
    // The page's rotation in degrees: 0, 90, 180 or 270.
    std::int16_t (*rotation)(Page page);
    // Tells the host that the page's contents changed, so that it redraws the page.
    void (*notifyContentsChanged)(Page page);

    // Asks whether an operation on an object of the document is permitted (authData may be
    // null); kPermGranted when it is, another value when the document's security refuses it.
    std::int16_t (*permissionRequest)(Document document, std::int32_t object, std::int32_t operation,
                                      const void* authData);

    // Opens a document without showing it; authProc (an AuthProc callback) may be null; the
    // caller closes it. Raises kFileNotFound, kFileOpen, kNotPdf, kPasswordRequired.
    Document (*openDocument)(Path path, FileSystem fileSystem, Callback authProc, HostBool doRepair);
    // Saves: with newPath null into the document's own file (the old file stays intact until
    // the new one is complete), otherwise as newPath, which then becomes the document's file.
    // monitor may be null. Raises kFileWrite.
    void (*saveDocument)(Document document, std::uint32_t flags, Path newPath, FileSystem fileSystem,
                         ProgressMonitor monitor, void* monitorData);
    // Saves with a parameter record (see SaveParams, copyOnly for backups); the document's
    // current state, unsaved changes included, is written. Raises kBadRecordSize, kFileWrite.
    void (*saveWithParams)(Document document, const SaveParams* params);
    // Closes a document opened by openDocument, dropping unsaved changes; the handle is invalid after.
    void (*closeDocument)(Document document);

    // The file the document is bound to (host-owned).
    File (*documentFile)(Document document);
    // The document's low-level document (host-owned), as fonts are embedded into it.
    CosDocument (*cosDocument)(Document document);
};

}  // namespace hostsdk
