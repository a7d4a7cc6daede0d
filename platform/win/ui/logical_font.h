#pragma once

#include <string>

// A font as a dialog asks the system for it and gives it to a control (the fields of a logical
// font that matter here). The height follows the logical font's rule: above 0 it is the height
// of the character cell (ascent and descent), below 0 the height of the characters themselves
// (the em), 0 the system's default size.
namespace win::ui {

inline constexpr int kFontWeightNormal = 400;
inline constexpr int kFontWeightBold = 700;
inline constexpr int kAnsiCharSet = 0;
inline constexpr int kShiftJisCharSet = 128;
inline constexpr int kDraftQuality = 1;

struct LogicalFont {
    std::string face;  // code page 932
    int height = 0;
    int weight = kFontWeightNormal;
    bool italic = false;
    bool underline = false;
    int charSet = kAnsiCharSet;
    int precision = 0;       // default
    int quality = 0;         // default; kDraftQuality
    int pitchAndFamily = 0;  // default pitch

    friend bool operator==(const LogicalFont&, const LogicalFont&) = default;
};

}  // namespace win::ui
