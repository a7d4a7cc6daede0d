#pragma once

#include <cstddef>
#include <string>

#include "hostsdk/types.h"

namespace hostapp::tables {

// The text a user reads for a host error code, in the host encoding (code page 932). Unknown codes
// get the text of an unexpected failure with the code number.
std::string errorText(hostsdk::ErrorCode code);

// Writes errorText(code) into buffer, cut on a character boundary to fit with its terminating zero.
// Nothing is written into a null or empty buffer.
char* writeErrorText(hostsdk::ErrorCode code, char* buffer, std::size_t bufferSize);

}  // namespace hostapp::tables
