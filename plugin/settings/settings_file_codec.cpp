/*
 * Turns NumberingSettings into the bytes of a settings file and turns such bytes back into
 * StoredFields. FieldWriter appends a zero-padded signature field and then one field per
 * kStoredSettings row: texts as truncated, zero-padded code page 932 bytes, and every other value
 * as a little-endian integer code. FieldReader walks the same rows with a cursor and rebuilds each
 * value, or leaves it absent. The static_assert ties the signature width plus every row's width to
 * kSettingsFileSize, so a row added without resizing the file does not compile.
 */
#include "settings/settings_file_codec.h"

#include <algorithm>
#include <numeric>

#include "win/sys/cp932.h"

namespace quillmark {

namespace {

// The signature text has to fit in this field with a zero byte after it.
constexpr std::size_t kSignatureBytes = 64;

static_assert(std::accumulate(kStoredSettings.begin(), kStoredSettings.end(), kSignatureBytes,
                              [](std::size_t sum, const StoredSetting& setting) { return sum + setting.fileBytes; }) ==
              kSettingsFileSize);

// ---- Integer codes ---------------------------------------------------------------------------

std::int32_t codeOf(std::int32_t value) { return value; }
std::int32_t codeOf(bool value) { return value ? 1 : 0; }
std::int32_t codeOf(PosType value) { return value == PosType::Optional ? 1 : 0; }
std::int32_t codeOf(PosV value) { return value == PosV::Header ? 1 : 0; }
// Left, center and right become 1, 2 and 3; the final return covers a value outside the
// enumerators.
std::int32_t codeOf(PosH value) {
    switch (value) {
        case PosH::Left: return 1;
        case PosH::Center: return 2;
        case PosH::Right: return 3;
    }
    return 3;
}

std::int32_t valueOf(std::int32_t code, std::type_identity<std::int32_t>) { return code; }
bool valueOf(std::int32_t code, std::type_identity<bool>) { return code == 1; }
PosType valueOf(std::int32_t code, std::type_identity<PosType>) { return code == 1 ? PosType::Optional : PosType::Normal; }
PosV valueOf(std::int32_t code, std::type_identity<PosV>) { return code == 1 ? PosV::Header : PosV::Footer; }
// Decoding is lenient: 1 and 2 pick Left and Center, and any other code, such as 0 or 7, gives
// Right.
PosH valueOf(std::int32_t code, std::type_identity<PosH>) {
    if (code == 1) return PosH::Left;
    if (code == 2) return PosH::Center;
    return PosH::Right;
}

// ---- Fields ----------------------------------------------------------------------------------

// Appends the fields one after another; each field fills its whole size.
class FieldWriter {
public:
    // fieldSize - 1 keeps room for the terminating zero, and cp932Truncate cuts only between whole
    // characters. For a 40-byte text in a 32-byte field, at most 31 bytes are kept and zeros pad
    // the field to exactly 32.
    void text(std::string_view value, std::size_t fieldSize) {
        const std::string_view kept = win::sys::cp932Truncate(value, fieldSize - 1);
        bytes_.append(kept);
        bytes_.append(fieldSize - kept.size(), '\0');
    }
    // Writes the lowest byte first, so 258 gives 02 01 00 00; a negative value is written as its
    // two's-complement bits.
    void integer(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<char>((bits >> shift) & 0xFF));
    }
    // A text fills its row's width, anything else is an integer code.
    void value(const StoredValue& value, std::size_t fieldSize) {
        // The string alternative becomes a text field of the row's width; every other alternative
        // goes through codeOf and always takes four bytes, whatever fieldSize says.
        std::visit(
            [&]<typename T>(const T& held) {
                if constexpr (std::is_same_v<T, std::string>) {
                    text(held, fieldSize);
                } else {
                    integer(codeOf(held));
                }
            },
            value);
    }

    // Moves the bytes out, leaving the writer's string valid but unspecified, so it is taken once,
    // after the last field.
    std::string take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

// Takes the fields one after another; a field that does not lie wholly inside the bytes is absent.
class FieldReader {
public:
    explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}

    std::optional<std::string> text(std::size_t fieldSize) {
        const std::optional<std::string_view> field = next(fieldSize);
        if (!field) return std::nullopt;
        return std::string(textOf(*field));
    }
    std::optional<std::int32_t> integer() {
        const std::optional<std::string_view> field = next(4);
        if (!field) return std::nullopt;
        std::uint32_t bits = 0;
        // Rebuilds the value from the highest byte down, the mirror of FieldWriter::integer: 02 01
        // 00 00 gives 258.
        for (int i = 3; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>((*field)[i]);
        return static_cast<std::int32_t>(bits);
    }
    // A value of the row's type: a text of its width, or anything else from an integer code.
    std::optional<StoredValue> value(const StoredSetting& setting) {
        return withValueType(setting, [&]<typename T>(std::type_identity<T> type) -> std::optional<StoredValue> {
            if constexpr (std::is_same_v<T, std::string>) {
                return text(setting.fileBytes);
            } else {
                const std::optional<std::int32_t> code = integer();
                if (!code) return std::nullopt;
                return valueOf(*code, type);
            }
        });
    }

    // A text ends at its first zero byte, or at the end of its field when it has none.
    static std::string_view textOf(std::string_view field) { return field.substr(0, field.find('\0')); }

private:
    // pos_ moves on even when the field is cut short, so every later field is absent too instead
    // of being read from a shifted offset. The remaining length is compared rather than start +
    // fieldSize: with 10 bytes, start 8 and size 4, 2 < 4 gives nullopt.
    std::optional<std::string_view> next(std::size_t fieldSize) {
        const std::size_t start = pos_;
        pos_ += fieldSize;
        if (start > bytes_.size() || bytes_.size() - start < fieldSize) return std::nullopt;
        return bytes_.substr(start, fieldSize);
    }

    std::string_view bytes_;
    std::size_t pos_ = 0;
};

}  // namespace

std::string encodeSettingsFile(const NumberingSettings& settings) {
    FieldWriter out;
    out.text(kSettingsFileSignature, kSignatureBytes);
    for (const StoredSetting& setting : kStoredSettings) {
        out.value(storedValueOf(settings, setting), setting.fileBytes);
    }
    return out.take();
}

std::optional<StoredFields> decodeSettingsFile(std::string_view bytes) {
    // Checks only the first 64 bytes at most, so a file shorter than its signature field still
    // passes if the text matches; the fields it lacks then come out absent.
    const std::string_view signatureField = bytes.substr(0, std::min(bytes.size(), kSignatureBytes));
    if (FieldReader::textOf(signatureField) != kSettingsFileSignature) return std::nullopt;

    FieldReader in(bytes);
    // The signature field is read a second time only to move the cursor past it.
    in.text(kSignatureBytes);
    StoredFields fields;
    for (std::size_t row = 0; row < kStoredSettingCount; ++row) {
        // Every row is assigned; rows the bytes do not cover hold nullopt.
        fields.byRow[row] = in.value(kStoredSettings[row]);
    }
    return fields;
}

}  // namespace quillmark
