#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The ToUnicode CMap of a Type0 font with two-byte codes, which makes the drawn text extractable.
namespace hostapp::engine {

struct ToUnicodeEntry {
    std::uint32_t code;    // a two-byte code of the text strings
    std::u32string text;   // the characters it stands for (several for a ligature)
};

// The CMap program: one code space <0000> to <FFFF> and `bfchar` blocks of at most 100 entries
// (the limit of the CMap format), each value in UTF-16BE with surrogate pairs. Characters that are
// not Unicode scalar values become U+FFFD; codes above FFFF are left out.
std::string toUnicodeCMap(const std::vector<ToUnicodeEntry>& entries);

}  // namespace hostapp::engine
