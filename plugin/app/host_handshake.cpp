#include "app/host_handshake.h"

#include <cstring>

#include "app/menus_and_toolbar.h"
#include "hostsdk/callbacks.h"

namespace quillmark::app {

namespace {

using hostsdk::HostBool;
using hostsdk::kFalse;
using hostsdk::kTrue;
using hostsdk::Version;

// Core as the setup record hands it over, before it is imported by name.
constexpr Version kSetupCoreVersion = 0x00020000;

template <auto Slot>
void storeInto(host::HostTables& tables, const void* table, Version version) {
    (tables.*Slot).store(table, version);
}

const hostsdk::CoreTable& core() { return *host::hostTables().core.table; }

const void* requestTable(hostsdk::Atom name, Version version) { return core().requestTable(name, version); }

// The version AcroSupport reports for a table the host handed out.
Version reportedVersion(const void* table) {
    const host::HostTableSlot<hostsdk::AcroSupportTable>& acroSupport = host::hostTables().acroSupport;
    return acroSupport->tableVersion(table);
}

// AcroSupport is asked for at 6.0 first, then imported like every other table at its own version.
bool importAcroSupport() {
    host::HostTables& tables = host::mutableHostTables();
    const void* first = requestTable(core().atomFromString(hostsdk::AcroSupportTable::kName),
                                     hostsdk::AcroSupportTable::kFirstRequestVersion);
    if (first != nullptr) {
        tables.acroSupport.store(first, hostsdk::AcroSupportTable::kFirstRequestVersion);
        tables.acroSupport.store(first, reportedVersion(first));
    }
    ImportedTable imported = importHostTable(hostsdk::AcroSupportTable::kName, hostsdk::AcroSupportTable::kVersion);
    tables.acroSupport.store(imported.table, imported.version);
    return imported.ok;
}

bool importListedTables() {
    for (const HostTableImport& row : hostTableImports()) {
        ImportedTable imported = importHostTable(row.name, row.version);
        row.store(host::mutableHostTables(), imported.table, imported.version);
        if (!imported.ok && !row.optional) {
            return false;
        }
    }
    return true;
}

hostsdk::Callback makeCallback(hostsdk::AnyProc proc) {
    return core().createCallback(host::hostTables().extensionId, proc);
}

bool setUp(Version handshakeVersion, hostsdk::SetupRecord& record) {
    if (handshakeVersion != kPluginHandshakeVersion || record.version != kPluginHandshakeVersion) {
        return false;
    }
    host::HostTables& tables = host::mutableHostTables();
    tables.extensionId = record.extensionId;
    tables.core.store(record.core, kSetupCoreVersion);
    // Without a Core table nothing at all can be asked of the host.
    if (!tables.core) {
        return false;
    }
    if (!importAcroSupport() || !importListedTables()) {
        return false;
    }
    record.handshake = makeCallback(hostsdk::toAnyProc(&hostHandshake));
    return true;
}

bool shakeHands(Version handshakeVersion, hostsdk::HandshakeRecord& record) {
    if (isReaderProduct() || handshakeVersion != kPluginHandshakeVersion) {
        return false;
    }
    hostsdk::Atom extensionName = core().atomFromString(kExtensionName);
    // The callbacks are all made before any is handed over, so a failure leaves none behind.
    std::array<hostsdk::AnyProc, 4> procs = {
        hostsdk::toAnyProc(&exportTables),
        hostsdk::toAnyProc(&importReplaceRegister),
        hostsdk::toAnyProc(&initPlugin),
        hostsdk::toAnyProc(&unloadPlugin),
    };
    std::array<hostsdk::Callback, 4> made = {};
    try {
        for (std::size_t i = 0; i < procs.size(); ++i) {
            made[i] = makeCallback(procs[i]);
        }
    } catch (...) {
        for (hostsdk::Callback callback : made) {
            core().destroyCallback(callback);
        }
        throw;
    }
    record.extensionName = extensionName;
    record.exportTables = made[0];
    record.importReplaceRegister = made[1];
    record.init = made[2];
    record.unload = made[3];
    return true;
}

}  // namespace

const std::array<HostTableImport, 12>& hostTableImports() {
    using namespace hostsdk;
    static const std::array<HostTableImport, 12> rows = {{
        {CoreTable::kName, 0x00050000, storeInto<&host::HostTables::core>, false},
        {CosTable::kName, 0x00060000, storeInto<&host::HostTables::cos>, false},
        {PDModelTable::kName, 0x00060000, storeInto<&host::HostTables::pdModel>, false},
        {PDFEditWriteTable::kName, 0x00060000, storeInto<&host::HostTables::pdfEditWrite>, false},
        {PDFEditReadTable::kName, 0x00060000, storeInto<&host::HostTables::pdfEditRead>, false},
        {PDSysFontTable::kName, 0x00040000, storeInto<&host::HostTables::pdSysFont>, false},
        {PagePDEContentTable::kName, 0x00060000, storeInto<&host::HostTables::pagePDEContent>, false},
        {AcroViewTable::kName, 0x00060000, storeInto<&host::HostTables::acroView>, false},
        {PDSWriteTable::kName, 0x00060000, storeInto<&host::HostTables::pdsWrite>, false},
        {PDSReadTable::kName, 0x00060000, storeInto<&host::HostTables::pdsRead>, false},
        {WinTable::kName, 0x00050000, storeInto<&host::HostTables::win>, false},
        {ASExtraTable::kName, 0x00060000, storeInto<&host::HostTables::asExtra>, false},
    }};
    return rows;
}

ImportedTable importHostTable(const char* name, Version wantedVersion) {
    hostsdk::Atom atom = core().atomFromString(name);

    // A host with AcroSupport 6.0 or later tells the version of every table it hands out.
    const void* unversioned = nullptr;
    if (host::hostTables().acroSupport && host::hostTables().acroSupport.version >= 0x00060000) {
        if (const void* table = requestTable(atom, wantedVersion)) {
            Version version = reportedVersion(table);
            if (version != hostsdk::kUnknownVersion) {
                return {table, version, version != 0};
            }
            unversioned = table;
        }
    }

    // Otherwise the versions of older hosts are tried, newest first, down to the one wanted.
    bool askedAny = false;
    for (Version candidate : kVersionFallbacks) {
        if (candidate < wantedVersion) {
            break;
        }
        askedAny = true;
        if (const void* table = requestTable(atom, candidate)) {
            return {table, candidate, true};
        }
    }

    // A table without a version, wanted above every fallback: taken as the newest of them.
    if (unversioned != nullptr && !askedAny) {
        return {unversioned, kVersionFallbacks.front(), true};
    }
    return {};
}

bool isReaderProduct() {
    const void* value = core().configValue(core().atomFromString(hostsdk::kConfigProduct));
    // Exactly "Reader": its six letters and the terminating NUL; "ReaderX" is another product.
    return value != nullptr && std::strcmp(static_cast<const char*>(value), kReaderProductName) == 0;
}

HostBool setupHostInterface(Version handshakeVersion, hostsdk::SetupRecord* record) {
    // Every refusal is silent; no host error may escape into the host.
    try {
        return record != nullptr && setUp(handshakeVersion, *record) ? kTrue : kFalse;
    } catch (...) {
        return kFalse;
    }
}

HostBool hostHandshake(Version handshakeVersion, hostsdk::HandshakeRecord* record) {
    try {
        return record != nullptr && shakeHands(handshakeVersion, *record) ? kTrue : kFalse;
    } catch (...) {
        return kFalse;
    }
}

HostBool exportTables() { return kTrue; }

HostBool importReplaceRegister() { return kTrue; }

HostBool initPlugin() {
    try {
        if (isReaderProduct()) {
            return kFalse;
        }
    } catch (...) {
        return kFalse;
    }
    // Nothing may escape into the host from a callback.
    try {
        return hostsdk::toHostBool(buildMenusAndToolbar());
    } catch (...) {
        return kFalse;
    }
}

HostBool unloadPlugin() {
    try {
        removeMenusAndToolbar();
    } catch (...) {
    }
    return kTrue;
}

}  // namespace quillmark::app
