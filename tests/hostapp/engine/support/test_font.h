#pragma once

#include <memory>

#include "engine/font.h"

namespace hostapp::engine::testing {

// A Japanese TrueType font of the system (IPAexGothic), loaded once and shared by the tests as a run
// shares its font. Fails the calling test when the font is not installed.
std::shared_ptr<Font> japaneseFont();

}  // namespace hostapp::engine::testing
