#include "loader/plugin_loader.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include "hostsdk/callbacks.h"
#include "hostsdk/host_error.h"
#include "hostsdk/plugin_main.h"
#include "win/ui/top_level_window.h"

namespace hostapp::loader {

namespace {

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

const char* describe(LoadResult result) {
    switch (result) {
    case LoadResult::Loaded: return "loaded";
    case LoadResult::NotFound: return "no plug-in library in the folder";
    case LoadResult::NotLoadable: return "the plug-in library cannot be opened";
    case LoadResult::NoEntryPoint: return "the library has no PlugInMain";
    case LoadResult::EntryPointDeclined: return "PlugInMain declined";
    case LoadResult::SetupRefused: return "the plug-in refused the setup";
    case LoadResult::HandshakeRefused: return "the plug-in refused the handshake";
    case LoadResult::ExportTablesFailed: return "the plug-in failed to export its tables";
    case LoadResult::ImportReplaceRegisterFailed: return "the plug-in failed to import, replace or register";
    case LoadResult::InitFailed: return "the plug-in failed to initialise";
    }
    return "unknown";
}

PluginLoader::PluginLoader(tables::Host& host, hostsdk::Version handshakeVersion)
    : host_(host), hostVersion_(handshakeVersion) {}

PluginLoader::~PluginLoader() { unload(); }

std::optional<std::string> PluginLoader::findPlugin(const std::string& folder) {
    std::string path = folder.empty() || folder.back() == '/' ? folder + kLibraryName : folder + "/" + kLibraryName;
    if (!isRegularFile(path)) {
        return std::nullopt;
    }
    return path;
}

hostsdk::ExtensionId PluginLoader::extensionId() const {
    // Any value unique to this plug-in serves; the loader's own address is one.
    return reinterpret_cast<hostsdk::ExtensionId>(const_cast<PluginLoader*>(this));
}

LoadResult PluginLoader::loadFromFolder(const std::string& folder) {
    std::optional<std::string> path = findPlugin(folder);
    if (!path) {
        return LoadResult::NotFound;
    }
    return load(*path);
}

LoadResult PluginLoader::load(const std::string& libraryPath) {
    unload();
    pluginVersion_ = 0;
    extensionName_.clear();
    openError_.clear();

    windowClassesBefore_ = win::ui::windowClassCount();
    // RTLD_LOCAL: the plug-in's symbols never take part in resolving anyone else's.
    void* library = ::dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* error = ::dlerror();
        openError_ = error != nullptr ? error : "";
        return LoadResult::NotLoadable;
    }
    library_ = library;
    host_.makeCurrent();
    LoadResult result = handshake(library);
    if (result != LoadResult::Loaded) {
        close();
    }
    return result;
}

LoadResult PluginLoader::handshake(void* library) {
    auto plugInMain = reinterpret_cast<hostsdk::PlugInMainProc>(::dlsym(library, hostsdk::kPlugInMainSymbol));
    if (plugInMain == nullptr) {
        return LoadResult::NoEntryPoint;
    }

    // The entry point: the versions are agreed and the setup procedure handed out.
    hostsdk::EntryWindowsData windowsData{};
    windowsData.mainWindow = host_.window().mainWindow();
    windowsData.moduleInstance = reinterpret_cast<hostsdk::ModuleInstance>(library);
    hostsdk::SetupProc setup = nullptr;
    if (plugInMain(hostVersion_, &pluginVersion_, &setup, &windowsData) == hostsdk::kFalse) {
        return LoadResult::EntryPointDeclined;
    }
    if (setup == nullptr || pluginVersion_ > hostVersion_) {
        return LoadResult::SetupRefused;
    }

    // The setup: the plug-in imports the tables and hands back its handshake callback.
    hostsdk::SetupRecord setupRecord{};
    setupRecord.version = pluginVersion_;
    setupRecord.extensionId = extensionId();
    setupRecord.core = tables::TableCatalogue::coreTable();
    if (setup(pluginVersion_, &setupRecord) == hostsdk::kFalse) {
        return LoadResult::SetupRefused;
    }
    handshakeCallback_ = setupRecord.handshake;
    const tables::HostCallback* handshakeProc = host_.objects().callbacks.find(handshakeCallback_);
    if (handshakeProc == nullptr || handshakeProc->extension != extensionId()) {
        return LoadResult::SetupRefused;
    }

    // The handshake: the plug-in names itself and registers its callbacks.
    record_ = hostsdk::HandshakeRecord{};
    record_.version = pluginVersion_;
    record_.hostName = hostNameAtom();
    auto shakeHands = hostsdk::fromAnyProc<hostsdk::HandshakeProc>(handshakeProc->proc);
    if (shakeHands(pluginVersion_, &record_) == hostsdk::kFalse) {
        return LoadResult::HandshakeRefused;
    }
    const char* name = host_.atoms().text(record_.extensionName);
    extensionName_ = name != nullptr ? name : "";

    if (!callStage(record_.exportTables)) {
        return LoadResult::ExportTablesFailed;
    }
    if (!callStage(record_.importReplaceRegister)) {
        return LoadResult::ImportReplaceRegisterFailed;
    }
    if (!callStage(record_.init)) {
        return LoadResult::InitFailed;
    }
    initialised_ = true;
    return LoadResult::Loaded;
}

// The host's name as the handshake record carries it; the plug-in does not read it, so a name
// that cannot be made into an atom is simply left out.
hostsdk::Atom PluginLoader::hostNameAtom() {
    try {
        return host_.atoms().intern(host_.config().productName);
    } catch (const hostsdk::HostError&) {
        return hostsdk::kNoAtom;
    }
}

// Calls one of the handshake record's callbacks; one the plug-in left out has nothing to do.
bool PluginLoader::callStage(hostsdk::Callback callback) {
    if (callback == nullptr) {
        return true;
    }
    const tables::HostCallback* made = host_.objects().callbacks.find(callback);
    if (made == nullptr || made->extension != extensionId()) {
        return false;
    }
    // Every stage procedure has the same shape (no arguments, a host boolean).
    return hostsdk::fromAnyProc<hostsdk::InitProc>(made->proc)() != hostsdk::kFalse;
}

void PluginLoader::unload() {
    if (library_ == nullptr) {
        return;
    }
    if (initialised_) {
        host_.makeCurrent();
        // The plug-in's windows close while it can still answer them; its window classes go
        // before its procedures do.
        win::ui::forgetWindowClassesFrom(windowClassesBefore_);
        callStage(record_.unload);
    }
    win::ui::forgetWindowClassesFrom(windowClassesBefore_);
    close();
}

// Forgets the callbacks the plug-in handed over (their procedures go with the library) and closes it.
void PluginLoader::close() {
    for (hostsdk::Callback callback : {handshakeCallback_, record_.exportTables, record_.importReplaceRegister,
                                       record_.init, record_.unload}) {
        host_.objects().callbacks.erase(host_.objects().callbacks.find(callback));
    }
    handshakeCallback_ = nullptr;
    record_ = hostsdk::HandshakeRecord{};
    initialised_ = false;
    if (library_ != nullptr) {
        ::dlclose(library_);
        library_ = nullptr;
    }
}

}  // namespace hostapp::loader
