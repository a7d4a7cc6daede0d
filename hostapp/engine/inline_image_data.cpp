/*
 * Reads an inline image's dictionary entries one at a time into InlineImageParams, accepting both
 * abbreviated and full key names. From those entries it works out how many bytes unfiltered data
 * should hold. closeInlineImageData then builds the tail for data that was cut short: 0xFF padding
 * for the missing part, the filter's end marker, then EI.
 */
#include "engine/inline_image_data.h"

#include <cstdlib>

namespace hostapp::engine {

namespace {

// A number as the dictionary writes it, or -1.
long long integerValue(const std::string& text) {
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // Only whole, non-negative decimal text counts: "12" gives 12, while "12.5", "-3" and "" all
    // give -1.
    return (end != text.c_str() && *end == '\0' && value >= 0) ? value : -1;
}

int componentsOf(const std::string& colourSpace) {
    // An indexed space takes one index per sample, so it counts as one component.
    if (colourSpace == "/G" || colourSpace == "/DeviceGray" || colourSpace == "/CalGray" || colourSpace == "/I" ||
        colourSpace == "/Indexed") {
        return 1;
    }
    if (colourSpace == "/RGB" || colourSpace == "/DeviceRGB" || colourSpace == "/CalRGB" || colourSpace == "/Lab") {
        return 3;
    }
    // Any other name, unknown ones included, counts as four components.
    return 4;
}

bool isFilter(const std::string& filter, const char* abbreviation, const char* name) {
    return filter == abbreviation || filter == name;
}

}  // namespace

void InlineImageParams::take(const std::string& key, const std::string& value) {
    if (key == "/W" || key == "/Width") {
        width_ = integerValue(value);
    } else if (key == "/H" || key == "/Height") {
        height_ = integerValue(value);
    } else if (key == "/BPC" || key == "/BitsPerComponent") {
        bitsPerComponent_ = integerValue(value);
    } else if (key == "/CS" || key == "/ColorSpace") {
        components_ = componentsOf(value);
    } else if (key == "/IM" || key == "/ImageMask") {
        mask_ = value == "true";
    } else if (key == "/F" || key == "/Filter") {
        filter_ = value;
    }
}

std::size_t InlineImageParams::unfilteredBytes() const {
    if (!filter_.empty() || width_ <= 0 || height_ <= 0) {
        return 0;
    }
    // Masks are always 1 bit and 1 component; a bit depth outside 1..16 falls back to 8.
    const long long bits = mask_ ? 1 : (bitsPerComponent_ > 0 && bitsPerComponent_ <= 16 ? bitsPerComponent_ : 8);
    const long long components = mask_ ? 1 : (components_ > 0 ? components_ : 4);
    const long long limit = static_cast<long long>(kMaxInlineImagePadding);
    // This bound keeps width * components * bits, at most 16M * 4 * 16, far from overflowing.
    if (width_ > limit || height_ > limit) {
        return 0;
    }
    // Rows round up to whole bytes. For example, width 100 with 3 components at 8 bits gives (2400
    // + 7) / 8 = 300 bytes per row; height 10 gives 3000.
    const long long rowBytes = (width_ * components * bits + 7) / 8;
    // Dividing rather than multiplying checks rowBytes * height against the limit without
    // overflow.
    if (rowBytes > limit / height_) {
        return 0;
    }
    return static_cast<std::size_t>(rowBytes * height_);
}

std::string closeInlineImageData(const InlineImageParams& params, std::size_t presentBytes) {
    const std::size_t needed = params.unfilteredBytes();
    // Padding is empty when the data present already reaches the needed size, or when the size is
    // unknown (0).
    std::string bytes(needed > presentBytes ? needed - presentBytes : 0, '\xFF');
    const std::string& filter = params.filter();
    if (isFilter(filter, "/AHx", "/ASCIIHexDecode")) {
        bytes += ">";
    } else if (isFilter(filter, "/A85", "/ASCII85Decode")) {
        bytes += "~>";
    } else if (isFilter(filter, "/RL", "/RunLengthDecode")) {
        // 0x80 is RunLengthDecode's end-of-data byte.
        bytes += '\x80';
    }
    return bytes + "\nEI\n";
}

}  // namespace hostapp::engine
