#pragma once

#include <cstdint>
#include <string_view>

// How deep the regular-expression matcher can recurse for a pattern. The standard library's
// matcher walks the automaton recursively, one level per state it passes, and keeps every level
// until the match ends, so a long name with a pattern of many states per character can exhaust the
// stack. The weight bounds the states passed per character of the name.
namespace quillmark {

// An upper estimate of the automaton states one pass through the pattern visits: every atom,
// group, alternative and repetition counts, and a counted repetition {n,m} counts its body as
// often as it is expanded. Saturates instead of overflowing. Meant for valid ECMAScript
// patterns; for a malformed one it is a rough figure (the compiler rejects it anyway).
std::uint64_t patternWeight(std::string_view pattern);

}  // namespace quillmark
