#pragma once

// The PDSWrite table: writing a document's logical structure. The plug-in requires the table
// at load but calls none of its operations, so none is declared; operations are only ever
// appended, after the placeholder.
#include "hostsdk/types.h"

namespace hostsdk {

struct PDSWriteTable {
    static constexpr char kName[] = "PDSWrite";
    static constexpr Version kVersion = 0x00060000;

    // Placeholder; always null.
    void (*reserved)();
};

}  // namespace hostsdk
