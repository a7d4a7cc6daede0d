#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The number styles of "%page%" and "%total%". A style is identified everywhere by its display
// text (held in NumberingSettings::pageType), which comes from the string table.
namespace quillmark::settings {

enum class NumberStyle { Arabic, Arabic2, Arabic3, Arabic4, Arabic5, Arabic6, RomanLower, RomanUpper };

// Every style, in the order of the number-style list of the page numbering dialog.
inline constexpr std::array<NumberStyle, 8> kNumberStyles{
    NumberStyle::Arabic,  NumberStyle::Arabic2,    NumberStyle::Arabic3,   NumberStyle::Arabic4,
    NumberStyle::Arabic5, NumberStyle::Arabic6,    NumberStyle::RomanLower, NumberStyle::RomanUpper,
};

// The string-table id of the style's display text.
int numberStyleStringId(NumberStyle style);

// The style's display text (code page 932).
std::string numberStyleText(NumberStyle style);

// The style whose display text equals `text` byte for byte, if any.
std::optional<NumberStyle> numberStyleFromText(std::string_view text);

}  // namespace quillmark::settings
