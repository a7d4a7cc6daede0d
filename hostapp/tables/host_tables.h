#pragma once

#include <span>

#include "hostsdk/tables.h"

// The host's function tables. Each is one static instance whose operations act on the current
// Host; a table's operations are defined in the source file named after it.
namespace hostapp::tables {

const hostsdk::CoreTable& coreTable();
const hostsdk::CosTable& cosTable();
const hostsdk::PDModelTable& pdModelTable();
const hostsdk::PDFEditWriteTable& pdfEditWriteTable();
const hostsdk::PDFEditReadTable& pdfEditReadTable();
const hostsdk::PDSysFontTable& pdSysFontTable();
const hostsdk::PagePDEContentTable& pagePdeContentTable();
const hostsdk::AcroViewTable& acroViewTable();
const hostsdk::PDSWriteTable& pdsWriteTable();
const hostsdk::PDSReadTable& pdsReadTable();
const hostsdk::WinTable& winTable();
const hostsdk::ASExtraTable& asExtraTable();
const hostsdk::AcroSupportTable& acroSupportTable();

struct TableEntry {
    const char* name;
    hostsdk::Version version;  // the version the host has it in
    const void* table;
    std::size_t size;          // sizeof the table struct
};

// Every table of the host, in the order of the interface's list.
std::span<const TableEntry> allTables();

}  // namespace hostapp::tables
