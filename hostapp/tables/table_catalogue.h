#pragma once

#include <string_view>

#include "hostsdk/tables.h"
#include "hostsdk/types.h"
#include "tables/host_config.h"

namespace hostapp::tables {

// The function tables the host hands out by name, and the versions it offers and reports for
// them, as the host's configuration shapes them (refused tables, lower versions).
class TableCatalogue {
public:
    explicit TableCatalogue(const HostConfig& config) : config_(config) {}

    // The table of that name at that version (or a later compatible one), or null when the host
    // does not offer it so (unknown name, refused by the configuration, version too high).
    const void* requestTable(std::string_view name, hostsdk::Version version) const;
    // The version tableVersion reports for one of our tables, or kUnknownVersion.
    hostsdk::Version tableVersion(const void* table) const;
    // The Core table as the setup record carries it.
    static const hostsdk::CoreTable* coreTable();

private:
    const HostConfig& config_;
};

}  // namespace hostapp::tables
