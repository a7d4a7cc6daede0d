#include "engine/text_element.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/engine_error.h"
#include "win/sys/cp932.h"

namespace hostapp::engine {

namespace {

void requireFinite(const Matrix& m) {
    for (double value : {m.a, m.b, m.c, m.d, m.h, m.v}) {
        if (!std::isfinite(value)) {
            throw EngineError(EngineErrorCode::InvalidArgument, "テキストの行列が不正です");
        }
    }
}

// A number as content operators want it: plain decimal, no exponent, no negative zero.
std::string number(double value) {
    if (!std::isfinite(value) || std::fabs(value) < 0.0000005) {
        return "0";
    }
    char buffer[512];  // room for the largest double in full
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    std::string text(buffer, written.ec == std::errc() ? written.ptr : buffer);
    if (text.empty()) {
        return "0";
    }
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// A graphics state value inside the range its operator accepts (not a number: the low end).
double inRange(double value, double low, double high) {
    return std::isnan(value) ? low : std::clamp(value, low, high);
}

std::string colour(const std::array<double, 3>& components, const char* op) {
    std::string text;
    for (double component : components) {
        text += number(inRange(component, 0.0, 1.0)) + ' ';
    }
    return text + op + '\n';
}

// Two-byte codes as a hexadecimal string; a code that does not fit two bytes draws .notdef.
std::string hexCodes(const std::vector<ShapedGlyph>& glyphs) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text = "<";
    for (const ShapedGlyph& glyph : glyphs) {
        std::uint32_t code = glyph.code <= 0xFFFF ? glyph.code : 0;
        for (int shift = 12; shift >= 0; shift -= 4) {
            text += digits[(code >> shift) & 0xF];
        }
    }
    return text + ">";
}

// The element's text as a UTF-16BE hexadecimal string with its byte order mark. Marked as the
// run's actual text, it lets extraction read the text as written, spaces included: text tools
// otherwise take evenly spaced glyphs such as "- 1 / 5 -" for one letter-spaced word.
std::string actualText(const std::vector<ShapedGlyph>& glyphs) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text = "<FEFF";
    auto unit = [&](std::uint32_t value) {
        for (int shift = 12; shift >= 0; shift -= 4) text += digits[(value >> shift) & 0xF];
    };
    for (const ShapedGlyph& glyph : glyphs) {
        for (char32_t c : glyph.text) {
            if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
            if (c >= 0x10000) {
                unit(0xD800 + ((c - 0x10000) >> 10));
                unit(0xDC00 + ((c - 0x10000) & 0x3FF));
            } else {
                unit(c);
            }
        }
    }
    return text + ">";
}

}  // namespace


std::u32string cp932ToUtf32(std::string_view bytes) {
    std::u16string utf16 = win::sys::cp932ToUtf16(bytes);
    std::u32string text;
    text.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t unit = utf16[i];
        bool high = unit >= 0xD800 && unit <= 0xDBFF;
        if (high && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            text += 0x10000 + ((unit - 0xD800) << 10) + (utf16[++i] - 0xDC00);
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            text += U'\uFFFD';
        } else {
            text += unit;
        }
    }
    return text;
}

TextElement::TextElement(std::string bytes, std::shared_ptr<Font> font, GraphicState state, const Matrix& matrix)
    : bytes_(std::move(bytes)), font_(std::move(font)), state_(state) {
    if (!font_) {
        throw EngineError(EngineErrorCode::InvalidArgument, "テキストにフォントがありません");
    }
    setMatrix(matrix);
    text_ = cp932ToUtf32(bytes_);
    glyphs_ = translateErrors(EngineErrorCode::FontFailure, "文字を配置できません",
                              [&] { return font_->shape(text_); });
}

void TextElement::setMatrix(const Matrix& matrix) {
    requireFinite(matrix);
    matrix_ = matrix;
}

Rect TextElement::boundingBox() const {
    double width = 0;
    for (const ShapedGlyph& glyph : glyphs_) {
        width += glyph.advance / 1000.0;
    }
    double bottom = font_->descent() / 1000.0;
    double top = font_->ascent() / 1000.0;
    return transformedBox(matrix_, Rect{0, bottom, width, top});
}

std::string TextElement::operators(const std::string& fontName) const {
    const Matrix& m = matrix_;
    std::string text = "q\n";
    text += colour(state_.fill, "rg");
    text += colour(state_.stroke, "RG");
    // Values outside what the operators accept are brought into range (a miter limit below 1 is an error).
    text += number(inRange(state_.lineWidth, 0.0, 1000.0)) + " w " + number(inRange(state_.miterLimit, 1.0, 1000.0)) +
            " M " + number(inRange(state_.flatness, 0.0, 100.0)) + " i\n";
    text += "/Span <</ActualText " + actualText(glyphs_) + ">> BDC\n";
    text += "BT\n" + fontName + " 1 Tf\n";
    text += number(m.a) + ' ' + number(m.b) + ' ' + number(m.c) + ' ' + number(m.d) + ' ' + number(m.h) + ' ' +
            number(m.v) + " Tm\n";
    text += hexCodes(glyphs_) + " Tj\nET\nEMC\nQ\n";
    return text;
}

}  // namespace hostapp::engine
