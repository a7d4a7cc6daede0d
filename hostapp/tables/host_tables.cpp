/*
 * Defines the four tables that carry no operations and builds the single list of all thirteen host
 * tables. Each entry gives the table's name and version, taken from the table type's own members,
 * along with its address and struct size.
 */
#include "tables/host_tables.h"

#include <array>

namespace hostapp::tables {

namespace {

// The tables the plug-in requires at load without calling anything in them.
const hostsdk::CosTable kCos = {.reserved = nullptr};
const hostsdk::PDSWriteTable kPDSWrite = {.reserved = nullptr};
const hostsdk::PDSReadTable kPDSRead = {.reserved = nullptr};
const hostsdk::WinTable kWin = {.reserved = nullptr};

// The name and version come from the table type itself, so an entry always agrees with the struct
// it points to.
template <typename Table>
TableEntry entry(const Table& table) {
    return {Table::kName, Table::kVersion, &table, sizeof(Table)};
}

}  // namespace

const hostsdk::CosTable& cosTable() {
    return kCos;
}
const hostsdk::PDSWriteTable& pdsWriteTable() {
    return kPDSWrite;
}
const hostsdk::PDSReadTable& pdsReadTable() {
    return kPDSRead;
}
const hostsdk::WinTable& winTable() {
    return kWin;
}

std::span<const TableEntry> allTables() {
    // A function-local static is built on the first call, so it does not depend on the order in
    // which other files' statics are initialised; the array size must equal the number of entries.
    static const std::array<TableEntry, 13> tables = {
        entry(coreTable()),           entry(cosTable()),          entry(pdModelTable()),
        entry(pdfEditWriteTable()),   entry(pdfEditReadTable()),  entry(pdSysFontTable()),
        entry(pagePdeContentTable()), entry(acroViewTable()),     entry(pdsWriteTable()),
        entry(pdsReadTable()),        entry(winTable()),          entry(asExtraTable()),
        entry(acroSupportTable()),
    };
    return tables;
}

}  // namespace hostapp::tables
