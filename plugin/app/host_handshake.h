#pragma once

#include <array>

#include "host/host_tables.h"
#include "hostsdk/records.h"
#include "hostsdk/types.h"

// The plug-in's side of the handshake: the setup procedure that PlugInMain hands out, the
// import of the host's function tables, and the callbacks the plug-in registers with the host.
namespace quillmark::app {

// The handshake protocol version this plug-in speaks (2.0).
inline constexpr hostsdk::Version kPluginHandshakeVersion = 0x00020000;

// The name under which the host knows the plug-in.
inline constexpr char kExtensionName[] = "VARN_Quillmark";

// The host product in which the plug-in refuses to run (compared with its terminating NUL).
inline constexpr char kReaderProductName[] = "Reader";

// Versions tried, newest first, when the host cannot tell the version of a table it hands out.
inline constexpr std::array<hostsdk::Version, 7> kVersionFallbacks = {
    0x00050001, 0x00050000, 0x00040005, 0x00040000, 0x00020003, 0x00020002, 0x00020001,
};

// What an import yielded: the table (null when none) and the version obtained (0 when none).
struct ImportedTable {
    const void* table = nullptr;
    hostsdk::Version version = 0;
    bool ok = false;
};

// One row of the table import list: the table's name, the version wanted, where the table and
// the version obtained are stored, and whether the plug-in can do without it.
struct HostTableImport {
    const char* name;
    hostsdk::Version version;
    void (*store)(host::HostTables& tables, const void* table, hostsdk::Version version);
    bool optional;
};

// The twelve tables imported after AcroSupport, in the order they are asked for.
const std::array<HostTableImport, 12>& hostTableImports();

// Asks the host for a table at the wanted version (or a compatible later one) and finds out the
// version it has. Uses the Core and AcroSupport tables stored so far; host errors propagate.
ImportedTable importHostTable(const char* name, hostsdk::Version wantedVersion);

// Whether the host is the free reader product ("Product" is exactly "Reader").
bool isReaderProduct();

// The setup procedure: checks the versions, imports every table and stores the handshake callback.
hostsdk::HostBool setupHostInterface(hostsdk::Version handshakeVersion, hostsdk::SetupRecord* record);

// The handshake callback: names the extension and registers the four callbacks below.
hostsdk::HostBool hostHandshake(hostsdk::Version handshakeVersion, hostsdk::HandshakeRecord* record);

// The plug-in exports no table and replaces no host function.
hostsdk::HostBool exportTables();
hostsdk::HostBool importReplaceRegister();

// Initialises the plug-in once it is loaded; false refuses the load.
hostsdk::HostBool initPlugin();

// Undoes the initialisation at host shutdown.
hostsdk::HostBool unloadPlugin();

}  // namespace quillmark::app
