#include "app/commands.h"

#include <exception>

#include "dialogs/page_numbering_dialog.h"
#include "dialogs/page_size_list_dialog.h"
#include "dialogs/version_dialog.h"
#include "host/help_and_environment.h"
#include "host/host_error_report.h"
#include "host/host_main_window.h"
#include "host/host_tables.h"
#include "app/menus_and_toolbar.h"
#include "hostsdk/host_error.h"
#include "hostsdk/pd_model.h"
#include "win/ui/message_box.h"

namespace quillmark::app {

using namespace quillmark::host;
using namespace quillmark::dialogs;

namespace {

constexpr char kMessageTitle[] = "Quillmark";

// The sandbox step: false, after the message, when the host runs in an AppContainer.
bool sandboxPermits() {
    if (environmentOk()) return true;
    win::ui::showMessageBox(nullptr, kAppContainerMessage, kMessageTitle, win::ui::kMbOk | win::ui::kMbIconError);
    return false;
}

// Runs a command for the host. Nothing may escape into the host: a host error raised on the
// way (the document went away, say) is reported and ends the command.
template <class Body>
void runCommand(const char* name, Body body) {
    try {
        body();
    } catch (const hostsdk::HostError& error) {
        reportHostError(name, error);
    } catch (const std::exception&) {
        // Out of memory or the like: the command ends, the host goes on.
    }
}

}  // namespace

hostsdk::Document activeDocumentOrWarn() {
    const HostTables& host = hostTables();
    hostsdk::DocView view = host.acroView->activeDocView();
    if (view == nullptr) {
        win::ui::showMessageBox(hostMainWindow(), kNoDocumentMessage, kMessageTitle,
                                win::ui::kMbOk | win::ui::kMbIconWarning);
        return nullptr;
    }
    return host.acroView->docViewDocument(view);
}

bool checkDocumentModifiable(hostsdk::Document document) {
    const std::int16_t answer = hostTables().pdModel->permissionRequest(document, hostsdk::kPermObjectDocument,
                                                                         hostsdk::kPermOperationModify, nullptr);
    if (answer == hostsdk::kPermGranted) return true;
    win::ui::showMessageBox(hostMainWindow(), kSecuredDocumentMessage, kMessageTitle,
                            win::ui::kMbOk | win::ui::kMbIconInformation);
    return false;
}

void runPageNumberingCommand(void*) {
    runCommand("runPageNumberingCommand", [] {
        if (!sandboxPermits()) return;
        hostsdk::Document document = activeDocumentOrWarn();
        if (document == nullptr || !checkDocumentModifiable(document)) return;
        CPageNumberingDialog dialog(document);
        dialog.doModal(hostMainWindow());
    });
}

void runPageSizeListCommand(void*) {
    runCommand("runPageSizeListCommand", [] {
        if (!sandboxPermits()) return;
        hostsdk::Document document = activeDocumentOrWarn();
        // The list only reads the document, yet a secured document is refused here too.
        if (document == nullptr || !checkDocumentModifiable(document)) return;
        CPageSizeListDialog dialog(document, false);
        dialog.doModal(hostMainWindow());
    });
}

void runVersionCommand(void*) {
    runCommand("runVersionCommand", [] {
        if (!sandboxPermits()) return;
        CVersionDialog dialog;
        dialog.doModal(hostMainWindow());
    });
}

void runHelpCommand(void*) {
    runCommand("runHelpCommand", [] { openHelpFile(); });
}

}  // namespace quillmark::app
