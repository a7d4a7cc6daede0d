/*
 * One function-local static HostTables backs all four functions, so the handshake, test rigs and
 * every reader share a single record, made on first use.
 */
#include "host/host_tables.h"

namespace quillmark::host {
namespace {

HostTables& state() {
    static HostTables tables;
    return tables;
}

}  // namespace

const HostTables& hostTables() { return state(); }

HostTables& mutableHostTables() { return state(); }

void installHostTables(const HostTables& tables) { state() = tables; }

void resetHostTables() { state() = HostTables{}; }

}  // namespace quillmark::host
