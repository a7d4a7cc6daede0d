#pragma once

#include "engine/geometry.h"
#include "hostsdk/types.h"

// The host's 16.16 fixed point and the engine's doubles.
namespace hostapp::tables {

double fixedToDouble(hostsdk::Fixed value);
// Rounded to the nearest 1/65536, clamped to the fixed range; a value that is not a number is 0.
hostsdk::Fixed doubleToFixed(double value);

// A page-space rectangle as the host hands it out: left, top, right, bottom with top above bottom.
hostsdk::FixedRect toFixedRect(const engine::Rect& rect);

engine::Matrix toMatrix(const hostsdk::FixedMatrix& matrix);
hostsdk::FixedMatrix toFixedMatrix(const engine::Matrix& matrix);

// first x second in PDF order: a point is mapped by `first`, then by `second`.
engine::Matrix concat(const engine::Matrix& first, const engine::Matrix& second);

}  // namespace hostapp::tables
