/*
 * Records each alert's text, then shows it as a warning box titled with the product name.
 */
#include "tables/host_window.h"

#include "win/ui/message_box.h"

namespace hostapp::tables {

void HostWindow::showAlert(const std::string& text) {
    alerts_.push_back(text);
    win::ui::showMessageBox(mainWindow_, text, config_.productName, win::ui::kMbOk | win::ui::kMbIconWarning);
}

}  // namespace hostapp::tables
