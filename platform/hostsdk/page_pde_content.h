#pragma once

// The PagePDEContent table: a page's content as editable elements. An extension acquires a
// page's content, edits it, writes it back and releases it, always with its extension id.
#include "hostsdk/types.h"

namespace hostsdk {

struct PagePDEContentTable {
    static constexpr char kName[] = "PagePDEContent";
    static constexpr Version kVersion = 0x00060000;

    // The page's editable content for the extension (acquiring it again gives the same one, counted).
    PageContent (*acquireContent)(Page page, ExtensionId extension);
    // Writes the extension's edits into the page: the existing content stays as it was and
    // the inserted elements are drawn after it. Raises kBadParameter when nothing is acquired.
    void (*writeContent)(Page page, ExtensionId extension);
    // Releases one acquisition of the page's content; unwritten edits of the last are dropped.
    void (*releaseContent)(Page page, ExtensionId extension);
};

}  // namespace hostsdk
