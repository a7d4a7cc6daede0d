#pragma once

// The Cos table: the low-level object store of documents. The plug-in requires the table
// at load but calls none of its operations, so none is declared; operations are only ever
// appended, after the placeholder.
#include "hostsdk/types.h"

namespace hostsdk {

struct CosTable {
    static constexpr char kName[] = "Cos";
    static constexpr Version kVersion = 0x00060000;

    // Placeholder; always null.
    void (*reserved)();
};

}  // namespace hostsdk
