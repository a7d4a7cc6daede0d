#pragma once

// The plug-in library's single export. The host finds it by kPlugInMainSymbol (a plain,
// undecorated C name), calls it once after loading the library and then the setup
// procedure it hands out:
//   - hostHandshakeVersion: the highest handshake version the host speaks;
//   - *pluginHandshakeVersion: the version the plug-in will speak (at most the host's);
//   - *setupProc: the plug-in's setup procedure;
//   - windowsData: the host's main window and the plug-in library's module instance.
// Returns kTrue when the plug-in wants to go on with the setup.
#include <type_traits>

#include "hostsdk/callbacks.h"
#include "hostsdk/records.h"
#include "hostsdk/types.h"

namespace hostsdk {
inline constexpr char kPlugInMainSymbol[] = "PlugInMain";
}  // namespace hostsdk

extern "C" HOSTSDK_VISIBLE hostsdk::HostBool PlugInMain(hostsdk::Version hostHandshakeVersion,
                                                        hostsdk::Version* pluginHandshakeVersion,
                                                        hostsdk::SetupProc* setupProc,
                                                        hostsdk::EntryWindowsData* windowsData);

static_assert(std::is_same_v<decltype(&PlugInMain), hostsdk::PlugInMainProc>);
