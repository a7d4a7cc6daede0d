#include "settings/settings_file_codec.h"

#include <algorithm>

#include "win/sys/cp932.h"

namespace quillmark {

namespace {

constexpr std::size_t kSignatureBytes = 64;
constexpr std::size_t kTextBytes = 64;
constexpr std::size_t kFormatBytes = 256;

// Appends the fields one after another; each field fills its whole size.
class FieldWriter {
public:
    void text(std::string_view value, std::size_t fieldSize) {
        const std::string_view kept = win::sys::cp932Truncate(value, fieldSize - 1);
        bytes_.append(kept);
        bytes_.append(fieldSize - kept.size(), '\0');
    }
    void integer(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<char>((bits >> shift) & 0xFF));
    }
    void flag(bool value) { integer(value ? 1 : 0); }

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
        for (int i = 3; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>((*field)[i]);
        return static_cast<std::int32_t>(bits);
    }
    // Maps a stored integer; absent stays absent.
    template <typename Map>
    auto mapped(Map map) -> std::optional<decltype(map(std::int32_t{}))> {
        const std::optional<std::int32_t> value = integer();
        if (!value) return std::nullopt;
        return map(*value);
    }
    std::optional<bool> flag() {
        return mapped([](std::int32_t value) { return value == 1; });
    }

    // A text ends at its first zero byte, or at the end of its field when it has none.
    static std::string_view textOf(std::string_view field) { return field.substr(0, field.find('\0')); }

private:
    std::optional<std::string_view> next(std::size_t fieldSize) {
        const std::size_t start = pos_;
        pos_ += fieldSize;
        if (start > bytes_.size() || bytes_.size() - start < fieldSize) return std::nullopt;
        return bytes_.substr(start, fieldSize);
    }

    std::string_view bytes_;
    std::size_t pos_ = 0;
};

std::int32_t posTypeCode(PosType value) { return value == PosType::Optional ? 1 : 0; }
std::int32_t posVCode(PosV value) { return value == PosV::Header ? 1 : 0; }
std::int32_t posHCode(PosH value) {
    switch (value) {
        case PosH::Left: return 1;
        case PosH::Center: return 2;
        case PosH::Right: return 3;
    }
    return 3;
}

PosType posTypeOf(std::int32_t code) { return code == 1 ? PosType::Optional : PosType::Normal; }
PosV posVOf(std::int32_t code) { return code == 1 ? PosV::Header : PosV::Footer; }
PosH posHOf(std::int32_t code) {
    if (code == 1) return PosH::Left;
    if (code == 2) return PosH::Center;
    return PosH::Right;
}

template <typename Field, typename Target>
void applyField(const std::optional<Field>& field, Target& target) {
    if (field) target = *field;
}

}  // namespace

std::string encodeSettingsFile(const NumberingSettings& s) {
    FieldWriter out;
    out.text(kSettingsFileSignature, kSignatureBytes);
    out.text(s.font, kTextBytes);
    out.text(s.size, kTextBytes);
    out.integer(s.colorR);
    out.integer(s.colorG);
    out.integer(s.colorB);
    out.text(s.from, kTextBytes);
    out.text(s.to, kTextBytes);
    out.integer(posTypeCode(s.posType));
    out.integer(posVCode(s.posV));
    out.integer(posHCode(s.posH));
    out.text(s.top, kTextBytes);
    out.text(s.bottom, kTextBytes);
    out.text(s.left, kTextBytes);
    out.text(s.right, kTextBytes);
    out.text(s.posLeft, kTextBytes);
    out.text(s.posTop, kTextBytes);
    out.flag(s.rotate);
    out.flag(s.spread);
    out.text(s.start, kTextBytes);
    out.text(s.total, kTextBytes);
    out.text(s.pageType, kTextBytes);
    out.text(s.format, kFormatBytes);
    out.text(s.dateFormat, kTextBytes);
    out.flag(s.backup);
    return out.take();
}

std::optional<SettingsFileFields> decodeSettingsFile(std::string_view bytes) {
    const std::string_view signatureField = bytes.substr(0, std::min(bytes.size(), kSignatureBytes));
    if (FieldReader::textOf(signatureField) != kSettingsFileSignature) return std::nullopt;

    FieldReader in(bytes);
    in.text(kSignatureBytes);
    SettingsFileFields f;
    f.font = in.text(kTextBytes);
    f.size = in.text(kTextBytes);
    f.colorR = in.integer();
    f.colorG = in.integer();
    f.colorB = in.integer();
    f.from = in.text(kTextBytes);
    f.to = in.text(kTextBytes);
    f.posType = in.mapped(posTypeOf);
    f.posV = in.mapped(posVOf);
    f.posH = in.mapped(posHOf);
    f.top = in.text(kTextBytes);
    f.bottom = in.text(kTextBytes);
    f.left = in.text(kTextBytes);
    f.right = in.text(kTextBytes);
    f.posLeft = in.text(kTextBytes);
    f.posTop = in.text(kTextBytes);
    f.rotate = in.flag();
    f.spread = in.flag();
    f.start = in.text(kTextBytes);
    f.total = in.text(kTextBytes);
    f.pageType = in.text(kTextBytes);
    f.format = in.text(kFormatBytes);
    f.dateFormat = in.text(kTextBytes);
    f.backup = in.flag();
    return f;
}

void applySettingsFileFields(const SettingsFileFields& f, NumberingSettings& s) {
    applyField(f.font, s.font);
    applyField(f.size, s.size);
    applyField(f.colorR, s.colorR);
    applyField(f.colorG, s.colorG);
    applyField(f.colorB, s.colorB);
    applyField(f.from, s.from);
    applyField(f.to, s.to);
    applyField(f.posType, s.posType);
    applyField(f.posV, s.posV);
    applyField(f.posH, s.posH);
    applyField(f.top, s.top);
    applyField(f.bottom, s.bottom);
    applyField(f.left, s.left);
    applyField(f.right, s.right);
    applyField(f.posLeft, s.posLeft);
    applyField(f.posTop, s.posTop);
    applyField(f.rotate, s.rotate);
    applyField(f.spread, s.spread);
    applyField(f.start, s.start);
    applyField(f.total, s.total);
    applyField(f.pageType, s.pageType);
    applyField(f.format, s.format);
    applyField(f.dateFormat, s.dateFormat);
    applyField(f.backup, s.backup);
}

}  // namespace quillmark
