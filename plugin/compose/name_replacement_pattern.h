#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "compose/name_replacement_table.h"

// The regular-expression replacement on the checked rows of the name replacement dialog.
namespace quillmark::compose {

// A replacement may make a name longer, up to this size (or the name's own size when that is
// larger), so that a replacement that multiplies the name cannot take all memory.
inline constexpr std::size_t kMaxReplacedNameBytes = 32768;

// Why a replacement was refused.
enum class PatternRefusal {
    WrongPattern,  // the search pattern is not a valid regular expression
    TooComplex,    // a match went beyond the matcher's bounds, or a result beyond its size
};

// The rows after a replacement, or why there are none.
struct PatternReplacement {
    std::optional<std::vector<NameRow>> rows;
    PatternRefusal refusal = PatternRefusal::WrongPattern;  // when there are no rows
};

// Runs the search pattern over the name before of every checked row (ECMAScript grammar with the
// matcher's extensions, case-sensitive, byte-wise in the classic locale; ^ and $ at the ends of
// the name, . not matching a line break) and rewrites the row's name after: every match replaced
// by the replacement pattern ($&, $`, $', $n, $$; a backslash is an ordinary character) when the
// pattern matches, the name before again when it does not. Unchecked rows keep their name after.
// On success every check mark is cleared.
//
// The matcher is not recursive and gives up on a match that takes more steps or memory than its
// bounds allow, so no pattern and no name can hang or exhaust the stack; names of any length are
// taken. An empty search pattern does nothing and gives the rows back unchanged. On a refusal the
// caller keeps its rows, check marks included. The pattern is compiled only when a row is checked.
PatternReplacement applyPatternToRows(const std::vector<NameRow>& rows, std::string_view searchPattern,
                                      std::string_view replacementPattern);

}  // namespace quillmark::compose
