#pragma once

// The PDFEditRead table: measuring editable content objects.
#include <cstdint>

#include "hostsdk/types.h"

namespace hostsdk {

struct PDFEditReadTable {
    static constexpr char kName[] = "PDFEditRead";
    static constexpr Version kVersion = 0x00060000;

    // The bounding box of a run (from 0) in page space: its advance width and the font's
    // ascent and descent, mapped through the run's text matrix. Raises kBadParameter.
    void (*textRunBoundingBox)(TextElement element, std::int32_t runIndex, FixedRect* box);
};

}  // namespace hostsdk
