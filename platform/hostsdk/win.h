#pragma once

// The Win table: the host's helpers for windows of the operating system. The plug-in
// requires the table at load but calls none of its operations, so none is declared;
// operations are only ever appended, after the placeholder.
//
// Icons of menu items and toolbar buttons are operating system bitmaps that the plug-in
// loads from its own resources through platform/win (they are resources of the library,
// not of the host), so no bitmap operation is declared here.
#include "hostsdk/types.h"

namespace hostsdk {

struct WinTable {
    static constexpr char kName[] = "Win";
    static constexpr Version kVersion = 0x00050000;

    // Placeholder; always null.
    void (*reserved)();
};

}  // namespace hostsdk
