#pragma once

#include <array>
#include <string_view>

namespace quillmark::compose {

// The output templates offered by the template list, in list order; the first is the default.
inline constexpr std::array<std::string_view, 12> kTemplatePresets{
    "%page%",
    "- %page% -",
    "%page% / %total%",
    "%page% of %total%",
    "%date%",
    "%path%",
    "%fname%",
    "%page% %date%",
    "- %page% %date% -",
    "%page% / %total% %date%",
    "%page% of %total% %date%",
    "%path% %page%",
};

}  // namespace quillmark::compose
