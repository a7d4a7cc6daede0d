#include "host/host_main_window.h"

#include "host/host_tables.h"
#include "hostsdk/acro_view.h"
#include "hostsdk/host_error.h"

namespace quillmark::host {

win::ui::WindowHandle hostMainWindow() {
    const HostTables& host = hostTables();
    hostsdk::WindowHandle window = host.mainWindow;
    if (host.acroView) {
        try {
            if (hostsdk::WindowHandle current = host.acroView->mainWindow()) {
                window = current;
            }
        } catch (const hostsdk::HostError&) {
            // Possibly already reporting an error: keep the window the entry point was given.
        }
    }
    return static_cast<win::ui::WindowHandle>(window);
}

}  // namespace quillmark::host
