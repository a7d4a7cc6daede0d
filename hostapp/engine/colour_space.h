#pragma once

#include <string>
#include <string_view>

#include "engine/engine_error.h"

namespace hostapp::engine {

// A device colour space. The engine draws with DeviceRGB only, the one family the host hands out.
class ColourSpace {
public:
    ColourSpace() = default;

    // The colour space of the family with that name. Raises InvalidArgument for any other family.
    static ColourSpace named(std::string_view family) {
        if (family != "DeviceRGB") {
            throw EngineError(EngineErrorCode::InvalidArgument, "対応していない色空間です: " + std::string(family));
        }
        return ColourSpace();
    }

    std::string_view family() const { return "DeviceRGB"; }
    int componentCount() const { return 3; }
    bool operator==(const ColourSpace&) const = default;
};

}  // namespace hostapp::engine
