#pragma once

// The procedure kinds that cross the interface. Apart from PlugInMain and the setup
// procedure, the host never receives a plug-in procedure directly: the plug-in hands it to
// CoreTable::createCallback together with its extension id and passes the resulting
// Callback; the host calls the procedure as the kind the receiving operation names, and
// CoreTable::destroyCallback frees it.
//
// A plug-in procedure must not let an exception escape into the host: it catches HostError
// (and anything else) itself.
#include "hostsdk/types.h"

namespace hostsdk {

struct EntryWindowsData;
struct SetupRecord;
struct HandshakeRecord;

// Any procedure, as CoreTable::createCallback takes it; see toAnyProc and fromAnyProc.
using AnyProc = void (*)();

// The setup procedure that PlugInMain hands out: checks the versions, imports the host
// tables and stores the handshake callback in the record. True when all of that succeeded.
using SetupProc = HostBool (*)(Version handshakeVersion, SetupRecord* record);

// The plug-in's exported entry point (see plugin_main.h).
using PlugInMainProc = HostBool (*)(Version hostHandshakeVersion, Version* pluginHandshakeVersion,
                                    SetupProc* setupProc, EntryWindowsData* windowsData);

// Handshake callback (setup record, offset 24): names the extension and fills in the four
// callbacks below. True when the plug-in accepts to be loaded.
using HandshakeProc = HostBool (*)(Version handshakeVersion, HandshakeRecord* record);

// The four callbacks of the handshake record, called in this order (unload at shutdown).
using ExportTablesProc = HostBool (*)();           // exports the plug-in's own tables
using ImportReplaceRegisterProc = HostBool (*)();  // imports, replaces and registers host functions
using InitProc = HostBool (*)();                   // initialises the plug-in; false fails the load
using UnloadProc = HostBool (*)();                 // undoes the initialisation at host shutdown

// A menu item's or toolbar button's command.
using ExecuteProc = void (*)(void* clientData);
// Whether a menu item or toolbar button is enabled right now (the host asks when it updates).
using ComputeEnabledProc = HostBool (*)(void* clientData);
// Called once per system font; returns kTrue to go on, kFalse to stop the enumeration.
using SysFontEnumProc = HostBool (*)(SysFont font, void* clientData);
// Asked when opening a document that needs authorisation; kTrue when authorised.
using AuthProc = HostBool (*)(Document document);
// Asked during a long save; kTrue to cancel it.
using CancelProc = HostBool (*)(void* clientData);

template <class Proc>
AnyProc toAnyProc(Proc proc) {
    return reinterpret_cast<AnyProc>(proc);
}

// On the host's side: the procedure of a callback back in its own kind.
template <class Proc>
Proc fromAnyProc(AnyProc proc) {
    return reinterpret_cast<Proc>(proc);
}

}  // namespace hostsdk
