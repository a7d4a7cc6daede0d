/*
 * Converts between the host's 16.16 fixed values and the engine's doubles, for single numbers,
 * rectangles and affine matrices. concat multiplies two matrices in the row-vector order that PDF
 * uses.
 */
#include "tables/fixed_math.h"

#include <cmath>

namespace hostapp::tables {

// Dividing by kFixedOne gives the real value: in 16.16, 98304 / 65536 = 1.5.
double fixedToDouble(hostsdk::Fixed value) {
    return static_cast<double>(value) / hostsdk::kFixedOne;
}

hostsdk::Fixed doubleToFixed(double value) {
    // NaN would fail both range comparisons below and reach an undefined cast, so it maps to 0.
    if (std::isnan(value)) {
        return 0;
    }
    double scaled = std::round(value * hostsdk::kFixedOne);
    // Clamping in double before the cast keeps out-of-range values, infinities included, away from
    // an undefined conversion.
    if (scaled >= static_cast<double>(hostsdk::kFixedMax)) {
        return hostsdk::kFixedMax;
    }
    if (scaled <= static_cast<double>(hostsdk::kFixedMin)) {
        return hostsdk::kFixedMin;
    }
    return static_cast<hostsdk::Fixed>(scaled);
}

hostsdk::FixedRect toFixedRect(const engine::Rect& rect) {
    return {doubleToFixed(rect.left), doubleToFixed(rect.top), doubleToFixed(rect.right), doubleToFixed(rect.bottom)};
}

engine::Matrix toMatrix(const hostsdk::FixedMatrix& m) {
    return {fixedToDouble(m.a), fixedToDouble(m.b), fixedToDouble(m.c),
            fixedToDouble(m.d), fixedToDouble(m.h), fixedToDouble(m.v)};
}

hostsdk::FixedMatrix toFixedMatrix(const engine::Matrix& m) {
    return {doubleToFixed(m.a), doubleToFixed(m.b), doubleToFixed(m.c),
            doubleToFixed(m.d), doubleToFixed(m.h), doubleToFixed(m.v)};
}

// The first matrix's translation (h, v) goes through the second's linear part and is then shifted
// by the second's own translation.
engine::Matrix concat(const engine::Matrix& first, const engine::Matrix& second) {
    // Row vectors: [x y 1] x first x second.
    return {
        first.a * second.a + first.b * second.c,
        first.a * second.b + first.b * second.d,
        first.c * second.a + first.d * second.c,
        first.c * second.b + first.d * second.d,
        first.h * second.a + first.v * second.c + second.h,
        first.h * second.b + first.v * second.d + second.v,
    };
}

}  // namespace hostapp::tables
