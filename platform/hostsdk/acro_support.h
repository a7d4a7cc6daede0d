#pragma once

// The AcroSupport table: versions of the host's tables and the host's fixed-point arithmetic.
#include "hostsdk/types.h"

namespace hostsdk {

struct AcroSupportTable {
    static constexpr char kName[] = "AcroSupport";
    static constexpr Version kVersion = 0x00080000;
    // The first request made of it, before it is imported at kVersion.
    static constexpr Version kFirstRequestVersion = 0x00060000;

    // The version of a table the host handed out, or kUnknownVersion for one without a
    // version (or a pointer that is no table of the host). Never raises.
    Version (*tableVersion)(const void* table);
    // A fixed value as a single-precision float.
    float (*fixedToFloat)(Fixed value);
    // A number as fixed, rounded to the nearest 1/65536 and clamped to kFixedMin..kFixedMax.
    Fixed (*floatToFixed)(double value);
    // result = first x second (PDF order: a point is mapped by `first`, then by `second`);
    // result may be the same object as either input.
    void (*matrixConcat)(FixedMatrix* result, const FixedMatrix* first, const FixedMatrix* second);
};

}  // namespace hostsdk
