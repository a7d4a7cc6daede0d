#pragma once

#include <array>

#include "engine/colour_space.h"

namespace hostapp::engine {

// The graphics state a text element is drawn with. Colour components run from 0 to 1.
struct GraphicState {
    ColourSpace fillSpace;
    ColourSpace strokeSpace;
    std::array<double, 3> fill{0, 0, 0};
    std::array<double, 3> stroke{0, 0, 0};
    double lineWidth = 1.0;
    double miterLimit = 10.0;
    double flatness = 1.0;

    bool operator==(const GraphicState&) const = default;
};

}  // namespace hostapp::engine
