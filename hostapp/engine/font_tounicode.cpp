/*
 * Builds the text of a ToUnicode CMap from code-to-text entries: entries that cannot be written
 * are dropped, and the rest go out in their given order in bfchar blocks, each code as four hex
 * digits and each text as UTF-16BE hex.
 */
#include "engine/font_tounicode.h"

#include <algorithm>
#include <cstdio>

namespace hostapp::engine {
namespace {

constexpr std::size_t entriesPerBlock = 100;

void appendHex16(std::string& out, std::uint32_t unit) {
    char buffer[5];
    // Only the low 16 bits are written, always as four upper-case hex digits; the buffer holds
    // those four and the terminator.
    std::snprintf(buffer, sizeof buffer, "%04X", static_cast<unsigned>(unit & 0xFFFF));
    out += buffer;
}

std::string utf16Hex(const std::u32string& text) {
    std::string hex;
    for (char32_t c : text) {
        std::uint32_t value = c;
        if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            value = 0xFFFD;
        }
        // A character above U+FFFF becomes a surrogate pair. For example, for U+1F600, 0x1F600 -
        // 0x10000 = 0xF600, so the high unit is 0xD800 + 0x3D = D83D and the low unit is 0xDC00 +
        // 0x200 = DE00.
        if (value >= 0x10000) {
            value -= 0x10000;
            appendHex16(hex, 0xD800 + (value >> 10));
            appendHex16(hex, 0xDC00 + (value & 0x3FF));
        } else {
            appendHex16(hex, value);
        }
    }
    return hex;
}

}  // namespace

std::string toUnicodeCMap(const std::vector<ToUnicodeEntry>& entries) {
    std::vector<const ToUnicodeEntry*> mapped;
    for (const ToUnicodeEntry& entry : entries) {
        if (entry.code <= 0xFFFF && !entry.text.empty()) {
            mapped.push_back(&entry);
        }
    }
    std::string cmap =
        "/CIDInit /ProcSet findresource begin\n"
        "12 dict begin\n"
        "begincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n"
        "/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // 250 entries give blocks of 100, 100 and 50; with no entries no block is written and the CMap
    // maps nothing.
    for (std::size_t start = 0; start < mapped.size(); start += entriesPerBlock) {
        std::size_t end = std::min(mapped.size(), start + entriesPerBlock);
        cmap += std::to_string(end - start) + " beginbfchar\n";
        for (std::size_t i = start; i < end; ++i) {
            cmap += "<";
            appendHex16(cmap, mapped[i]->code);
            cmap += "> <" + utf16Hex(mapped[i]->text) + ">\n";
        }
        cmap += "endbfchar\n";
    }
    cmap +=
        "endcmap\n"
        "CMapName currentdict /CMap defineresource pop\n"
        "end\n"
        "end\n";
    return cmap;
}

}  // namespace hostapp::engine
