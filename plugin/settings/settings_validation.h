#pragma once

#include <string>
#include <string_view>

#include "settings/numbering_settings.h"
#include "settings/validation_context.h"

// The checks a numbering settings record passes before it is used (a run, the preview, a
// settings file save), and the completion that makes its texts ready for use.
namespace quillmark::settings {

// Dialog controls that receive the focus when their value is refused.
namespace validation_focus {
inline constexpr int kFont = 1000;
inline constexpr int kSize = 1001;
inline constexpr int kPosLeft = 1002;
inline constexpr int kPosTop = 1003;
inline constexpr int kStart = 1004;
inline constexpr int kTotal = 1005;
inline constexpr int kFrom = 1006;
inline constexpr int kTo = 1008;
inline constexpr int kPageType = 1012;
inline constexpr int kTop = 1022;
inline constexpr int kBottom = 1023;
inline constexpr int kLeft = 1024;
inline constexpr int kRight = 1025;
inline constexpr int kFormat = 1032;
}  // namespace validation_focus

// Checks the record in a fixed order and stops at the first refusal: one information message
// owned by the dialog (or by the main window for a malformed number), the focus on the control
// to correct, and false. On success the record is complete: texts trimmed of ASCII white space,
// an empty from/start become "1", an empty to/total the document's page count, and `font` the
// font's own name.
bool validateSettings(NumberingSettings& settings, const ValidationContext& context);

// True when `text` is empty or a positive number of ASCII digits (with at most one "." and at
// most `maxDecimals` digits after it when `allowDecimal`), at most `maxLength` bytes long.
// Otherwise shows why in a message owned by the host's main window and gives false.
bool checkNumberText(const std::string& text, bool allowDecimal, int maxLength, int maxDecimals,
                     const ValidationContext& context);

// How the numeric texts of a record are read: a whole number from its leading ASCII digits (0
// when there are none, held at the largest int when they say more), a decimal number by
// decimal conversion (0 when the text is not one).
int wholeNumberOf(std::string_view text);
double decimalNumberOf(std::string_view text);

}  // namespace quillmark::settings
