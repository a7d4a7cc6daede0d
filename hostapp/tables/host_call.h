#pragma once

#include <new>
#include <utility>

#include "engine/engine_error.h"
#include "hostsdk/host_error.h"
#include "tables/host.h"

// How a table function runs its body: every failure leaves it as a HostError with a code.
namespace hostapp::tables {

// The host error code of an engine failure. `fallback` is used for font failures and failures
// of the engine's libraries, which have no code of their own.
hostsdk::ErrorCode hostErrorCode(const engine::EngineError& error, hostsdk::ErrorCode fallback);

// The current host, told that an operation begins (where injected errors strike); raises
// when no host is current.
inline Host& enter(const char* operation) {
    Host& host = Host::requireCurrent();
    host.injection().enter(operation);
    return host;
}

// Runs the body of an operation that may raise; whatever goes wrong becomes a HostError.
template <typename Body>
decltype(auto) raising(Body&& body, hostsdk::ErrorCode fallback = hostsdk::errors::kGeneral) {
    try {
        return body();
    } catch (const hostsdk::HostError&) {
        throw;
    } catch (const engine::EngineError& error) {
        throw hostsdk::HostError(hostErrorCode(error, fallback));
    } catch (const std::bad_alloc&) {
        throw hostsdk::HostError(hostsdk::errors::kOutOfMemory);
    } catch (...) {
        throw hostsdk::HostError(fallback);
    }
}

// Runs the body of an operation that never raises: a failure gives `otherwise`.
template <typename Result, typename Body>
Result quietly(Result otherwise, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return otherwise;
    }
}

template <typename Body>
void quietly(Body&& body) noexcept {
    try {
        body();
    } catch (...) {
    }
}

}  // namespace hostapp::tables
