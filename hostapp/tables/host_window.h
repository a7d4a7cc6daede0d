#pragma once

#include <string>
#include <vector>

#include "hostsdk/types.h"
#include "tables/host_config.h"

namespace hostapp::tables {

// The host application's main window as plug-ins see it: the handle that owns their dialogs, and
// the alerts shown over it.
class HostWindow {
public:
    HostWindow(const HostConfig& config, hostsdk::WindowHandle mainWindow)
        : config_(config), mainWindow_(mainWindow) {}

    hostsdk::WindowHandle mainWindow() const { return mainWindow_; }
    void setMainWindow(hostsdk::WindowHandle window) { mainWindow_ = window; }

    // Shows a warning titled with the product name (host encoding) and keeps its text.
    void showAlert(const std::string& text);
    // Texts shown by the alert (host encoding), oldest first.
    const std::vector<std::string>& alerts() const { return alerts_; }

private:
    const HostConfig& config_;
    hostsdk::WindowHandle mainWindow_;
    std::vector<std::string> alerts_;
};

}  // namespace hostapp::tables
