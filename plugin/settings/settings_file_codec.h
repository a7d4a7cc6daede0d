#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/numbering_settings.h"

// The byte layout of a settings file: a 64-byte signature and the 24 persistent fields of
// NumberingSettings as the page numbering dialog shows them, 1,252 bytes in all. Texts are code
// page 932 and end with a zero byte inside their field; integers are 32-bit little-endian.
namespace quillmark {

inline constexpr std::size_t kSettingsFileSize = 1252;
inline constexpr std::string_view kSettingsFileSignature = "PageNumbering";

// The fields a settings file held, in file order. A field that the file does not hold in full
// (a file cut short) is absent, so whoever applies them leaves that setting as it was.
// Integers are kept as stored: a colour may lie outside 0..255.
struct SettingsFileFields {
    std::optional<std::string> font;  // display name
    std::optional<std::string> size;
    std::optional<std::int32_t> colorR;
    std::optional<std::int32_t> colorG;
    std::optional<std::int32_t> colorB;
    std::optional<std::string> from;
    std::optional<std::string> to;
    std::optional<PosType> posType;  // 1 OPTIONAL, anything else NORMAL
    std::optional<PosV> posV;        // 1 HEADER, anything else FOOTER
    std::optional<PosH> posH;        // 1 LEFT, 2 CENTER, anything else RIGHT
    std::optional<std::string> top;
    std::optional<std::string> bottom;
    std::optional<std::string> left;
    std::optional<std::string> right;
    std::optional<std::string> posLeft;
    std::optional<std::string> posTop;
    std::optional<bool> rotate;  // 1 set, anything else not set
    std::optional<bool> spread;
    std::optional<std::string> start;
    std::optional<std::string> total;
    std::optional<std::string> pageType;  // display text of the number style
    std::optional<std::string> format;
    std::optional<std::string> dateFormat;
    std::optional<bool> backup;

    bool operator==(const SettingsFileFields&) const = default;
};

// The 1,252 bytes of a settings file for the settings as entered (font as its display name).
// A text longer than its field is cut after the last whole character that leaves room for the
// terminating zero; the rest of every text field is zeros.
std::string encodeSettingsFile(const NumberingSettings& settings);

// Reads a settings file of any length. Gives nullopt when the signature's text (up to its first
// zero byte) is not exactly "PageNumbering". A text without a zero byte ends at its field's end.
// Never reads beyond the given bytes.
std::optional<SettingsFileFields> decodeSettingsFile(std::string_view bytes);

// Puts every field the file held into the settings; absent fields leave theirs alone.
void applySettingsFileFields(const SettingsFileFields& fields, NumberingSettings& settings);

}  // namespace quillmark
