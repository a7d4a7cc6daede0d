/*
 * Finds host tables by name or by address in allTables and applies the configuration to them.
 * Refused names get no table, and offeredVersions caps the version requestTable grants.
 * tableVersion reports reportedVersions first, then offeredVersions, then the table's built-in
 * version.
 */
#include "tables/table_catalogue.h"

#include <string>

#include "tables/host_tables.h"

namespace hostapp::tables {

namespace {

// This is a linear search in which the first match wins.
const TableEntry* tableNamed(std::string_view name) {
    for (const TableEntry& entry : allTables()) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

const TableEntry* tableAt(const void* table) {
    for (const TableEntry& entry : allTables()) {
        if (entry.table == table) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

const void* TableCatalogue::requestTable(std::string_view name, hostsdk::Version version) const {
    const TableEntry* entry = tableNamed(name);
    // An unknown name and a refused name both give null.
    if (entry == nullptr || config_.refusedTables.count(std::string(name)) != 0) {
        return nullptr;
    }
    auto offered = config_.offeredVersions.find(std::string(name));
    hostsdk::Version highest = offered == config_.offeredVersions.end() ? entry->version : offered->second;
    // With an offered version of 0x00060000, a request for 0x00080000 gives null, while a request
    // for 0x00050000 gets the table.
    return version <= highest ? entry->table : nullptr;
}

hostsdk::Version TableCatalogue::tableVersion(const void* table) const {
    const TableEntry* entry = tableAt(table);
    if (entry == nullptr) {
        return hostsdk::kUnknownVersion;
    }
    // The reported version can differ from the version offered, and it wins.
    if (auto reported = config_.reportedVersions.find(entry->name); reported != config_.reportedVersions.end()) {
        return reported->second;
    }
    if (auto offered = config_.offeredVersions.find(entry->name); offered != config_.offeredVersions.end()) {
        return offered->second;
    }
    return entry->version;
}

const hostsdk::CoreTable* TableCatalogue::coreTable() {
    return &tables::coreTable();
}

}  // namespace hostapp::tables
