#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "hostsdk/records.h"
#include "hostsdk/types.h"
#include "tables/host.h"

// The host's side of loading a plug-in: find its library in the plug-in folder, open it, call its
// entry point, the setup procedure and the handshake callback, then its export-tables,
// import-replace-register and initialisation callbacks; the unload callback at shutdown.
namespace hostapp::loader {

// How far a load got; Loaded is the only success.
enum class LoadResult {
    Loaded,
    NotFound,                     // the folder holds no plug-in library
    NotLoadable,                  // the library cannot be opened
    NoEntryPoint,                 // the library has no PlugInMain
    EntryPointDeclined,           // PlugInMain answered false
    SetupRefused,                 // the setup procedure answered false or gave no handshake callback
    HandshakeRefused,             // the handshake callback answered false
    ExportTablesFailed,           // the export-tables callback answered false
    ImportReplaceRegisterFailed,  // the import-replace-register callback answered false
    InitFailed,                   // the initialisation callback answered false
};

// A short English description of a result, for the host's diagnostics.
const char* describe(LoadResult result);

class PluginLoader {
public:
    // The file name of the plug-in library in a plug-in folder.
    static constexpr char kLibraryName[] = "QuillmarkPI.so";

    // Loads plug-ins into `host`, offering `handshakeVersion` as the highest version it speaks.
    explicit PluginLoader(tables::Host& host, hostsdk::Version handshakeVersion = hostsdk::kHandshakeVersion);
    // Unloads the plug-in if it is loaded.
    ~PluginLoader();
    PluginLoader(const PluginLoader&) = delete;
    PluginLoader& operator=(const PluginLoader&) = delete;

    // The plug-in library in a folder, or nothing when the folder has none.
    static std::optional<std::string> findPlugin(const std::string& folder);

    // Loads the plug-in of a folder (see load).
    LoadResult loadFromFolder(const std::string& folder);
    // Opens the library and plays the host's side of the handshake. A plug-in that refuses at any
    // step is closed again with nothing of it left registered. Only one plug-in at a time: a
    // loaded one is unloaded first.
    LoadResult load(const std::string& libraryPath);

    bool loaded() const { return library_ != nullptr && initialised_; }

    // Calls the unload callback of a loaded plug-in and closes its library.
    void unload();

    // What the plug-in answered to the host's handshake version (0 before PlugInMain was called).
    hostsdk::Version pluginHandshakeVersion() const { return pluginVersion_; }
    // The extension name the handshake gave, empty until the handshake accepted.
    const std::string& extensionName() const { return extensionName_; }
    // The identifier the host gives the plug-in in the setup record.
    hostsdk::ExtensionId extensionId() const;
    // Why the library could not be opened, if it could not.
    const std::string& openError() const { return openError_; }

private:
    LoadResult handshake(void* library);
    hostsdk::Atom hostNameAtom();
    bool callStage(hostsdk::Callback callback);
    void close();

    tables::Host& host_;
    hostsdk::Version hostVersion_;
    hostsdk::Version pluginVersion_ = 0;
    void* library_ = nullptr;
    bool initialised_ = false;
    std::string extensionName_;
    std::string openError_;
    hostsdk::Callback handshakeCallback_ = nullptr;
    hostsdk::HandshakeRecord record_{};
    std::size_t windowClassesBefore_ = 0;  // the platform's window classes that are not the plug-in's
};

}  // namespace hostapp::loader
