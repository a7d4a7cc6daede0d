#pragma once

#include <string>

#include "hostsdk/types.h"

// Turning the font setting of a run back into a host font object.
namespace quillmark::stamp {

// The font object, to be embedded as a subset, of the first system font whose name is exactly
// `fontName` (compared as host atoms, so letter case counts), or null when no system font has
// that name or the host cannot create the font. Shows no message; the caller owns the result.
hostsdk::Font createPDEFont(const std::string& fontName);

}  // namespace quillmark::stamp
