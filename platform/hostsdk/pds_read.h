#pragma once

// The PDSRead table: reading a document's logical structure. The plug-in requires the table
// at load but calls none of its operations, so none is declared; operations are only ever
// appended, after the placeholder.
#include "hostsdk/types.h"

namespace hostsdk {

struct PDSReadTable {
    static constexpr char kName[] = "PDSRead";
    static constexpr Version kVersion = 0x00060000;

    // Placeholder; always null.
    void (*reserved)();
};

}  // namespace hostsdk
