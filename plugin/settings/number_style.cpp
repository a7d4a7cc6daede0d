/*
 * Maps each NumberStyle to the string-table id of its display text and back: numberStyleText loads
 * that text, and numberStyleFromText compares it with the text of every style in kNumberStyles
 * order and gives the first match.
 */
#include "settings/number_style.h"

#include "resources/string_table.h"

namespace quillmark::settings {

using namespace quillmark::resources;

int numberStyleStringId(NumberStyle style) {
    switch (style) {
        case NumberStyle::Arabic: return kStrNumberStyleArabic;
        case NumberStyle::Arabic2: return kStrNumberStyleArabic2;
        case NumberStyle::Arabic3: return kStrNumberStyleArabic3;
        case NumberStyle::Arabic4: return kStrNumberStyleArabic4;
        case NumberStyle::Arabic5: return kStrNumberStyleArabic5;
        case NumberStyle::Arabic6: return kStrNumberStyleArabic6;
        case NumberStyle::RomanLower: return kStrNumberStyleRomanLower;
        case NumberStyle::RomanUpper: return kStrNumberStyleRomanUpper;
    }
    // Reached only by a value outside the enumerators; such a value gets the plain Arabic text.
    return kStrNumberStyleArabic;
}

std::string numberStyleText(NumberStyle style) { return loadString(numberStyleStringId(style)); }

std::optional<NumberStyle> numberStyleFromText(std::string_view text) {
    for (NumberStyle style : kNumberStyles) {
        if (numberStyleText(style) == text) return style;
    }
    return std::nullopt;
}

}  // namespace quillmark::settings
