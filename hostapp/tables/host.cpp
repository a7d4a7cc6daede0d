#include "tables/host.h"

#include "hostsdk/host_error.h"

namespace hostapp::tables {

namespace {

Host* currentHost = nullptr;

}  // namespace

// The main window's handle is the host's own address: unique, and the same for its whole life.
Host::Host(HostConfig config)
    : config_(std::move(config)), window_(config_, reinterpret_cast<hostsdk::WindowHandle>(this)) {
    currentHost = this;
}

Host::~Host() {
    if (currentHost == this) {
        currentHost = nullptr;
    }
}

Host* Host::current() {
    return currentHost;
}

Host& Host::requireCurrent() {
    if (currentHost == nullptr) {
        throw hostsdk::HostError(hostsdk::errors::kGeneral);
    }
    return *currentHost;
}

void Host::makeCurrent() {
    currentHost = this;
}

}  // namespace hostapp::tables
