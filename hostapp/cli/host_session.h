#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cli/cli_backend.h"
#include "loader/plugin_loader.h"
#include "tables/host.h"
#include "win/ui/backend.h"

// The host application started without windows for one command-line job: the scripted user
// interface installed, the plug-in loaded through the handshake, one document open in the view.
namespace hostapp::cli {

// The folder the plug-in library is loaded from: $QUILLMARK_PLUGIN_DIR, else the installation's
// (install_layout.h), else the build's.
std::string pluginFolder();

class HostSession {
public:
    HostSession();
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    CliBackend& ui() { return ui_; }
    tables::Host& host() { return host_; }

    // Loads the plug-in; on failure answers why (English), else an empty text.
    std::string loadPlugin();
    // Opens a file (UTF-8 path) as the active document; on failure answers why, else an empty text.
    std::string openDocument(const std::string& path);
    // Runs the execute procedure of a menu item of the plug-in, as picking it would. Answers false
    // when the plug-in has no such item.
    bool runMenuItem(const std::string& name);
    // Saves the active document into its own file, or as a copy to `copyPath` (UTF-8); on failure
    // answers why, else an empty text.
    std::string saveActiveDocument(const std::optional<std::string>& copyPath);
    // Texts the host's alert showed since the last call, UTF-8.
    std::vector<std::string> takeAlerts();

private:
    CliBackend ui_;
    win::ui::BackendInstallation installation_{ui_};
    tables::Host host_;
    loader::PluginLoader loader_{host_};
    std::size_t alertsSeen_ = 0;
};

}  // namespace hostapp::cli
