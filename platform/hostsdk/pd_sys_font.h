#pragma once

// The PDSysFont table: the fonts installed on the system, as the host lists them. A SysFont
// handle stays valid as long as the host runs.
#include <cstddef>

#include "hostsdk/records.h"
#include "hostsdk/types.h"

namespace hostsdk {

struct PDSysFontTable {
    static constexpr char kName[] = "PDSysFont";
    static constexpr Version kVersion = 0x00040000;

    // Calls the SysFontEnumProc of `enumProc` once per system font, in the host's order, with
    // clientData, until it returns kFalse.
    void (*enumerate)(Callback enumProc, void* clientData);
    // The atom of the font's own (PostScript) name.
    Atom (*fontName)(SysFont font);
    // Fills the attribute record (recordSize is the caller's sizeof); raises kBadRecordSize
    // when it is smaller than SysFontAttributes, kBadParameter for a bad font.
    void (*attributes)(SysFont font, SysFontAttributes* record, std::size_t recordSize);
};

}  // namespace hostsdk
