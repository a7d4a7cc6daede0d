// The library's single entry point, the only symbol the host finds in it.
#include "hostsdk/plugin_main.h"

#include <algorithm>

#include "app/host_handshake.h"
#include "host/host_tables.h"

hostsdk::HostBool PlugInMain(hostsdk::Version hostHandshakeVersion, hostsdk::Version* pluginHandshakeVersion,
                             hostsdk::SetupProc* setupProc, hostsdk::EntryWindowsData* windowsData) {
    using namespace quillmark;
    if (pluginHandshakeVersion == nullptr || setupProc == nullptr) {
        return hostsdk::kFalse;
    }
    if (windowsData != nullptr) {
        host::HostTables& tables = host::mutableHostTables();
        tables.mainWindow = windowsData->mainWindow;
        tables.moduleInstance = windowsData->moduleInstance;
    }
    // The plug-in speaks the host's version when that is older; setup then decides whether it will do.
    *pluginHandshakeVersion = std::min(hostHandshakeVersion, app::kPluginHandshakeVersion);
    *setupProc = &app::setupHostInterface;
    return hostsdk::kTrue;
}
