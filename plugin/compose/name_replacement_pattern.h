#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "compose/name_replacement_table.h"

// The regular-expression replacement on the checked rows of the name replacement dialog.
namespace quillmark {

// Bounds that keep the matcher's recursion and the results within reason. The matcher recurses
// once per automaton state it passes and holds every level until the match ends, so the name's
// length times the pattern's weight (patternWeight) bounds its stack: about 150 bytes a unit, so
// the bound below stays under 4 MB. Real names are paths of a few hundred bytes and real
// patterns weigh a few dozen units (a 259-byte path leaves room for a weight of 94).
inline constexpr std::size_t kMaxSearchPatternBytes = 1024;
inline constexpr std::uint64_t kMaxMatchWork = 24576;  // (name bytes + 1) * pattern weight
inline constexpr std::size_t kMaxReplacedNameBytes = 32768;

// Runs the search pattern over the name before of every checked row (ECMAScript grammar,
// case-sensitive, byte-wise in the classic locale) and rewrites the row's name after: every
// match replaced by the replacement pattern when the pattern matches, the name before again
// when it does not. Unchecked rows keep their name after. On success every check mark is
// cleared.
//
// An empty search pattern does nothing and gives the rows back unchanged. Any pattern error
// (also one the matcher raises on a pathological pattern, and a name or result beyond the bounds
// above) gives nullopt: the caller keeps its rows, check marks included.
std::optional<std::vector<NameRow>> applyPatternToRows(const std::vector<NameRow>& rows, std::string_view searchPattern,
                                                      std::string_view replacementPattern);

}  // namespace quillmark
