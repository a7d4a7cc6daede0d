/*
 * Keeps the pointer to the installed backend. An installation swaps the backend, message box
 * presenter and message pump in together and puts the earlier ones back when it ends.
 */
#include "win/ui/backend.h"

#include <utility>

namespace win::ui {
namespace {

Backend*& installedBackend() {
    static Backend* backend = nullptr;
    return backend;
}

}  // namespace

Backend::~Backend() = default;

Backend* currentBackend() {
    return installedBackend();
}

// Members initialise in declaration order, so the backend is installed first. The lambdas hold the
// backend by reference, so it must outlive the installation.
BackendInstallation::BackendInstallation(Backend& backend)
    : previousBackend_(std::exchange(installedBackend(), &backend)),
      previousPresenter_(setMessageBoxPresenter(
          [&backend](const MessageBoxRequest& request) { return backend.showMessageBox(request); })),
      previousPump_(setMessagePump([&backend] { backend.pumpOnePendingMessage(); })) {}

// Restores in the reverse of the order the constructor installed them.
BackendInstallation::~BackendInstallation() {
    setMessagePump(std::move(previousPump_));
    setMessageBoxPresenter(std::move(previousPresenter_));
    installedBackend() = previousBackend_;
}

}  // namespace win::ui
