#pragma once

#include <string>
#include <string_view>

#include "hostsdk/host_error.h"
#include "hostsdk/types.h"

// The report of a host error that abandons an operation: one message box owned by the host's
// main window, with the error icon, naming the method whose guarded block caught the error and
// the host's own text of the error code.
namespace quillmark::host {

// The report's text for a method name and the host's description of the error.
std::string hostErrorReportText(std::string_view method, std::string_view description);

// The host's text of an error code (at most kErrorTextBufferSize - 1 bytes; empty without a host).
std::string hostErrorText(hostsdk::ErrorCode code);

// Shows the report for an error caught in `method`.
void reportHostError(std::string_view method, const hostsdk::HostError& error);

}  // namespace quillmark::host
