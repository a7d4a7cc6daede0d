#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/numbering_settings.h"
#include "settings/stored_fields.h"

// The byte layout of a settings file: a 64-byte signature and the stored settings of
// kStoredSettings as the page numbering dialog shows them, in table order and each as wide as
// its row says, 1,252 bytes in all. Texts are code page 932 and end with a zero byte inside
// their field; integers are 32-bit little-endian.
namespace quillmark {

inline constexpr std::size_t kSettingsFileSize = 1252;
inline constexpr std::string_view kSettingsFileSignature = "PageNumbering";

// The 1,252 bytes of a settings file for the settings as entered (font as its display name).
// A text longer than its field is cut after the last whole character that leaves room for the
// terminating zero; the rest of every text field is zeros.
std::string encodeSettingsFile(const NumberingSettings& settings);

// Reads a settings file of any length. Gives nullopt when the signature's text (up to its first
// zero byte) is not exactly "PageNumbering". A field that the file does not hold in full is
// absent. A text without a zero byte ends at its field's end. Integers are kept as stored;
// codes map as 1 OPTIONAL (else NORMAL), 1 HEADER (else FOOTER), 1 LEFT, 2 CENTER (else
// RIGHT), 1 set (else not set). Never reads beyond the given bytes.
std::optional<StoredFields> decodeSettingsFile(std::string_view bytes);

}  // namespace quillmark
