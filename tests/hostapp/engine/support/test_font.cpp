/*
 * The function-local static is built once, on the first call, and then shared. If the lookup
 * throws, initialisation does not complete, so each later call tries again and fails the same way.
 */
#include "hostapp/engine/support/test_font.h"

#include <stdexcept>

#include "engine/system_font.h"

namespace hostapp::engine::testing {

std::shared_ptr<Font> japaneseFont() {
    static std::shared_ptr<Font> font = [] {
        const SystemFont* found = findSystemFont("IPAexGothic");
        if (found == nullptr) {
            throw std::runtime_error("IPAexGothic is not installed (fonts-ipaexfont-gothic)");
        }
        return Font::load(*found);
    }();
    return font;
}

}  // namespace hostapp::engine::testing
