#pragma once

#include "hostsdk/tables.h"
#include "hostsdk/types.h"

// The module-wide handshake state: everything the plug-in learnt from the host while it was
// loaded, read by every host call afterwards. The handshake writes it once; test rigs may
// install a host's tables directly instead.
namespace quillmark::host {

// One host function table: its pointer (null until obtained) and the version obtained
// (0 until obtained).
template <class Table>
struct HostTableSlot {
    const Table* table = nullptr;
    hostsdk::Version version = 0;

    // Stores what an import yielded (the host hands tables out untyped).
    void store(const void* obtained, hostsdk::Version obtainedVersion) {
        table = static_cast<const Table*>(obtained);
        version = obtainedVersion;
    }
    explicit operator bool() const { return table != nullptr; }
    const Table* operator->() const { return table; }
};

struct HostTables {
    // From the entry point's windows data record.
    hostsdk::WindowHandle mainWindow = nullptr;
    hostsdk::ModuleInstance moduleInstance = nullptr;
    // From the setup record; passed back with every callback the plug-in creates.
    hostsdk::ExtensionId extensionId = nullptr;

    HostTableSlot<hostsdk::CoreTable> core;
    HostTableSlot<hostsdk::AcroSupportTable> acroSupport;
    HostTableSlot<hostsdk::CosTable> cos;
    HostTableSlot<hostsdk::PDModelTable> pdModel;
    HostTableSlot<hostsdk::PDFEditWriteTable> pdfEditWrite;
    HostTableSlot<hostsdk::PDFEditReadTable> pdfEditRead;
    HostTableSlot<hostsdk::PDSysFontTable> pdSysFont;
    HostTableSlot<hostsdk::PagePDEContentTable> pagePDEContent;
    HostTableSlot<hostsdk::AcroViewTable> acroView;
    HostTableSlot<hostsdk::PDSWriteTable> pdsWrite;
    HostTableSlot<hostsdk::PDSReadTable> pdsRead;
    HostTableSlot<hostsdk::WinTable> win;
    HostTableSlot<hostsdk::ASExtraTable> asExtra;
};

// The state as every host call reads it.
const HostTables& hostTables();

// The state for the handshake to fill in.
HostTables& mutableHostTables();

// Replaces the whole state at once: a test rig hands over a host's tables without a handshake.
void installHostTables(const HostTables& tables);

// Back to the state at load: no tables, no handles.
void resetHostTables();

}  // namespace quillmark::host
