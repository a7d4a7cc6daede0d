#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "win/export.h"

// Code page 932 (Windows Japanese) text: conversions at the platform's edges, and the
// character-aware search that every token scan of the plug-in relies on.
namespace win::sys {

// What an unmappable character becomes when encoding to code page 932.
inline constexpr char kCp932DefaultChar = '?';
// What a byte sequence that is not valid code page 932 becomes when decoding.
inline constexpr char16_t kCp932DefaultUnicodeChar = u'\u30FB';

// A lead byte starts a two-byte character; the byte after it is its trail byte.
constexpr bool isCp932LeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Length in bytes of the character that starts at `pos` (1 or 2; 1 for a lead byte cut off at the end).
QMWIN_API std::size_t cp932CharLength(std::string_view text, std::size_t pos);

QMWIN_API std::u16string cp932ToUtf16(std::string_view cp932);
QMWIN_API std::string utf16ToCp932(std::u16string_view utf16);
QMWIN_API std::string cp932ToUtf8(std::string_view cp932);
QMWIN_API std::string utf8ToCp932(std::string_view utf8);
QMWIN_API std::u16string utf8ToUtf16(std::string_view utf8);
QMWIN_API std::string utf16ToUtf8(std::u16string_view utf16);

// The first character of the UTF-8 text that does not come back unchanged through code page 932
// (one it lacks, such as "é", or one it stores as another, such as the wave dash U+301C that comes
// back as U+FF5E), as UTF-8; empty when the whole text survives the round trip. A path with such a
// character names another file, or none, once it has passed through the plug-in.
QMWIN_API std::string firstCharacterLostInCp932(std::string_view utf8);

// First position at or after `from` where `needle` starts on a character boundary, or npos.
// A trail byte never starts a match.
QMWIN_API std::size_t cp932Find(std::string_view text, std::string_view needle, std::size_t from = 0);

// Replaces every non-overlapping occurrence of `needle`, scanning left to right over whole
// characters; the inserted text is not scanned again. An empty needle changes nothing.
QMWIN_API std::string cp932ReplaceAll(std::string_view text, std::string_view needle,
                                      std::string_view replacement);

// Last position of `byte` (an ASCII byte such as the path separator) that is a character of its own.
QMWIN_API std::size_t cp932FindLastChar(std::string_view text, char byte);

// Cuts `text` to at most `maxBytes` bytes without splitting a two-byte character.
QMWIN_API std::string_view cp932Truncate(std::string_view text, std::size_t maxBytes);

}  // namespace win::sys
