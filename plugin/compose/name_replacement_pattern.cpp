#include "compose/name_replacement_pattern.h"

#include "compose/name_replacement_pattern_weight.h"

#include <iterator>
#include <locale>
#include <regex>
#include <string>

namespace quillmark {

namespace {

// A result or a name that the bounds do not allow; handled like a pattern error.
struct BeyondBounds {};

// Appends to a string and gives up once the string would grow beyond the bound, so a replacement
// that multiplies the name cannot take all memory.
class BoundedAppender {
public:
    using iterator_category = std::output_iterator_tag;
    using value_type = void;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = void;

    explicit BoundedAppender(std::string& out) : out_(&out) {}
    BoundedAppender& operator=(char c) {
        if (out_->size() >= kMaxReplacedNameBytes) throw BeyondBounds{};
        out_->push_back(c);
        return *this;
    }
    BoundedAppender& operator*() { return *this; }
    BoundedAppender& operator++() { return *this; }
    BoundedAppender operator++(int) { return *this; }

private:
    std::string* out_;
};

std::regex compileSearchPattern(std::string_view pattern) {
    std::regex regex;
    regex.imbue(std::locale::classic());  // before assign: imbuing discards a compiled pattern
    regex.assign(pattern.begin(), pattern.end(), std::regex_constants::ECMAScript);
    return regex;
}

// The new name after of a checked row.
std::string replacedName(const std::string& nameBefore, std::string_view searchPattern, std::uint64_t weight,
                         const std::string& replacementPattern) {
    if (searchPattern.size() > kMaxSearchPatternBytes || nameBefore.size() >= kMaxMatchWork ||
        (nameBefore.size() + 1) * weight > kMaxMatchWork) {
        throw BeyondBounds{};
    }
    const std::regex regex = compileSearchPattern(searchPattern);
    if (!std::regex_search(nameBefore, regex)) return nameBefore;
    std::string result;
    std::regex_replace(BoundedAppender(result), nameBefore.begin(), nameBefore.end(), regex, replacementPattern,
                       std::regex_constants::format_default);
    return result;
}

}  // namespace

std::optional<std::vector<NameRow>> applyPatternToRows(const std::vector<NameRow>& rows, std::string_view searchPattern,
                                                      std::string_view replacementPattern) {
    if (searchPattern.empty()) return rows;
    const std::string replacement(replacementPattern);
    const std::uint64_t weight = patternWeight(searchPattern);
    std::vector<NameRow> result = rows;
    try {
        for (NameRow& row : result) {
            // Compiled anew for each checked row; with no row checked a wrong pattern is never noticed.
            if (row.checked) row.nameAfter = replacedName(row.nameBefore, searchPattern, weight, replacement);
        }
    } catch (const std::regex_error&) {
        return std::nullopt;
    } catch (const BeyondBounds&) {
        return std::nullopt;
    }
    for (NameRow& row : result) row.checked = false;
    return result;
}

}  // namespace quillmark
