/*
 * Converts between code page 932, UTF-16 and UTF-8 through iconv, and scans code page 932 text one
 * whole character at a time. Each conversion goes through a per-thread Converter whose run loop
 * does not stop at bad input. It replaces each sequence it cannot convert with a fixed substitute
 * and skips it by a length the caller supplies. Only an iconv that cannot open a conversion
 * throws. The search, replace and truncate helpers step with cp932CharLength, so a trail byte is
 * never taken as the start of a character.
 */
#include "win/sys/cp932.h"

#include <iconv.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace win::sys {
namespace {

// UTF-16 without a byte order mark, in the machine's own order, so iconv's output copies straight
// into char16_t units and substitutes can be passed as raw char16_t bytes.
constexpr const char* kUtf16Native =
    std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// One iconv descriptor per conversion and thread, opened on first use and kept: opening one
// loads the code page's converter module, and closing the last one unloads it again, which cost
// more than the conversions themselves when every page converts a few short strings. Each use
// starts from the initial shift state.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `input`; at a sequence it cannot convert it appends `substitute` and skips
    // `skip(input, offset)` bytes of the input.
    template <typename Skip>
    std::string run(std::string_view input, std::string_view substitute, Skip skip) {
        // The descriptor is reused across calls, so it is reset to the initial shift state before
        // each conversion.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        // Four output bytes per input byte plus slack; if a chunk still does not fit, iconv
        // reports E2BIG and the loop drains the buffer and goes on from where it stopped.
        std::vector<char> buffer(input.size() * 4 + 16);
        std::size_t offset = 0;
        while (offset < input.size()) {
            char* in = const_cast<char*>(input.data() + offset);
            std::size_t inLeft = input.size() - offset;
            char* outPtr = buffer.data();
            std::size_t outLeft = buffer.size();
            std::size_t result = iconv(cd_, &in, &inLeft, &outPtr, &outLeft);
            out.append(buffer.data(), outPtr - buffer.data());
            offset = input.size() - inLeft;
            if (result != static_cast<std::size_t>(-1)) break;
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL: an invalid or unmappable or cut-off sequence.
            out.append(substitute);
            // At least one byte is skipped so the loop always advances, even if skip answers 0.
            offset += std::max<std::size_t>(1, skip(input, offset));
            // An error may leave the descriptor mid-sequence; resetting it lets the rest of the
            // input convert from a clean state.
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t cd_;
};

enum class Conversion { Cp932ToUtf16, Utf16ToCp932, Utf8ToUtf16, Utf16ToUtf8 };

Converter& converter(Conversion conversion) {
    // One slot per Conversion value, indexed by the enum's number; each thread opens its own
    // descriptors because an iconv descriptor keeps state between calls.
    thread_local std::unique_ptr<Converter> converters[4];
    auto& slot = converters[static_cast<int>(conversion)];
    if (!slot) {
        switch (conversion) {
        case Conversion::Cp932ToUtf16: slot = std::make_unique<Converter>(kUtf16Native, "CP932"); break;
        case Conversion::Utf16ToCp932: slot = std::make_unique<Converter>("CP932", kUtf16Native); break;
        case Conversion::Utf8ToUtf16: slot = std::make_unique<Converter>(kUtf16Native, "UTF-8"); break;
        case Conversion::Utf16ToUtf8: slot = std::make_unique<Converter>("UTF-8", kUtf16Native); break;
        }
    }
    return *slot;
}

std::string_view asBytes(std::u16string_view text) {
    return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)};
}

std::u16string fromBytes(const std::string& bytes) {
    std::u16string out(bytes.size() / sizeof(char16_t), u'\0');
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(char16_t));
    return out;
}

std::string_view asBytes(const char16_t& ch) { return {reinterpret_cast<const char*>(&ch), sizeof ch}; }

// Bytes of one UTF-16 code unit or surrogate pair at `offset`.
std::size_t utf16UnitLength(std::string_view bytes, std::size_t offset) {
    if (offset + 2 > bytes.size()) return bytes.size() - offset;
    char16_t unit;
    std::memcpy(&unit, bytes.data() + offset, 2);
    bool highSurrogate = unit >= 0xD800 && unit <= 0xDBFF;
    // A high surrogate followed by a low one is one 4-byte character; a lone surrogate is skipped
    // as 2 bytes, and a single odd byte at the end as 1.
    if (highSurrogate && offset + 4 <= bytes.size()) {
        char16_t next;
        std::memcpy(&next, bytes.data() + offset + 2, 2);
        if (next >= 0xDC00 && next <= 0xDFFF) return 4;
    }
    return 2;
}

// Bytes of one UTF-8 sequence at `offset`, as far as it is well-formed.
std::size_t utf8SequenceLength(std::string_view bytes, std::size_t offset) {
    unsigned char lead = static_cast<unsigned char>(bytes[offset]);
    // Lead bytes below 0xC2 and above 0xF4 stand alone. Below 0xC2 that means ASCII, stray
    // continuation bytes and the overlong leads C0 and C1. For E3 81 41, 3 bytes are expected but
    // counting stops at 2, because 41 is no continuation byte. One replacement then covers the
    // cut-off sequence, and 41 converts normally.
    std::size_t expected = lead < 0xC2 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 1;
    std::size_t length = 1;
    while (length < expected && offset + length < bytes.size() &&
           (static_cast<unsigned char>(bytes[offset + length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

}  // namespace

std::size_t cp932CharLength(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return 0;
    // 82 A0 is one two-byte character, but a lone 82 at the end has no trail byte and counts as 1.
    if (isCp932LeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size()) return 2;
    return 1;
}

std::u16string cp932ToUtf16(std::string_view cp932) {
    const char16_t substitute = kCp932DefaultUnicodeChar;
    // Skipping by cp932CharLength turns an invalid two-byte sequence into one substitute rather
    // than two.
    return fromBytes(converter(Conversion::Cp932ToUtf16).run(cp932, asBytes(substitute), cp932CharLength));
}

std::string utf16ToCp932(std::u16string_view utf16) {
    return converter(Conversion::Utf16ToCp932).run(asBytes(utf16), std::string_view(&kCp932DefaultChar, 1), utf16UnitLength);
}

std::string cp932ToUtf8(std::string_view cp932) { return utf16ToUtf8(cp932ToUtf16(cp932)); }

std::string utf8ToCp932(std::string_view utf8) { return utf16ToCp932(utf8ToUtf16(utf8)); }

std::u16string utf8ToUtf16(std::string_view utf8) {
    const char16_t replacement = u'\uFFFD';
    return fromBytes(converter(Conversion::Utf8ToUtf16).run(utf8, asBytes(replacement), utf8SequenceLength));
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    return converter(Conversion::Utf16ToUtf8).run(asBytes(utf16), "\xEF\xBF\xBD", utf16UnitLength);
}

std::size_t cp932Find(std::string_view text, std::string_view needle, std::size_t from) {
    if (needle.empty() || needle.size() > text.size()) return std::string_view::npos;
    std::size_t pos = 0;
    while (pos < from && pos < text.size()) pos += cp932CharLength(text, pos);
    for (; pos + needle.size() <= text.size(); pos += cp932CharLength(text, pos)) {
        if (text.compare(pos, needle.size(), needle) == 0) return pos;
    }
    return std::string_view::npos;
}

std::string cp932ReplaceAll(std::string_view text, std::string_view needle, std::string_view replacement) {
    std::string result;
    result.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        // An empty needle compares equal everywhere and would append the replacement forever
        // without advancing, hence the emptiness check.
        if (!needle.empty() && text.compare(pos, needle.size(), needle) == 0) {
            result.append(replacement);
            pos += needle.size();
            continue;
        }
        std::size_t length = cp932CharLength(text, pos);
        result.append(text.substr(pos, length));
        pos += length;
    }
    return result;
}

std::size_t cp932FindLastChar(std::string_view text, char byte) {
    std::size_t found = std::string_view::npos;
    for (std::size_t pos = 0; pos < text.size(); pos += cp932CharLength(text, pos)) {
        // Only bytes at character starts are tested, so a trail byte of the same value, as 0x5C
        // the backslash can be, is never taken for it.
        if (text[pos] == byte) found = pos;
    }
    return found;
}

std::string_view cp932Truncate(std::string_view text, std::size_t maxBytes) {
    std::size_t end = 0;
    while (end < text.size()) {
        std::size_t next = end + cp932CharLength(text, end);
        // Stops before a character that would cross the limit: "A" followed by 82 A0 cut to 2
        // bytes gives just "A".
        if (next > maxBytes) break;
        end = next;
    }
    return text.substr(0, end);
}

std::string firstCharacterLostInCp932(std::string_view utf8) {
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const unsigned char lead = static_cast<unsigned char>(utf8[pos]);
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const std::string_view character = utf8.substr(pos, length);
        // ASCII is taken to survive unchanged; every other character is converted there and back
        // and compared.
        if (lead >= 0x80 && cp932ToUtf8(utf8ToCp932(character)) != character) return std::string(character);
        pos += length;
    }
    return {};
}

}  // namespace win::sys
