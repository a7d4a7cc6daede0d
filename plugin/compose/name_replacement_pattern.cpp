#include "compose/name_replacement_pattern.h"

#include <algorithm>
#include <iterator>
#include <locale>
#include <new>
#include <stdexcept>
#include <string>

#include <boost/regex.hpp>

namespace quillmark::compose {

namespace {

// ECMAScript's meaning of ^, $ and . (Boost's ECMAScript grammar is Perl's, where they depend on
// line breaks by default).
constexpr boost::regex::flag_type kGrammar =
    boost::regex::ECMAScript | boost::regex::no_mod_m | boost::regex::no_mod_s;

// A result beyond its bound; refused like a match beyond the matcher's bounds.
struct BeyondBounds {};

// Appends to a string and gives up once the string would grow beyond the bound.
class BoundedAppender {
public:
    using iterator_category = std::output_iterator_tag;
    using value_type = void;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = void;

    BoundedAppender(std::string& out, std::size_t bound) : out_(&out), bound_(bound) {}
    BoundedAppender& operator=(char c) {
        if (out_->size() >= bound_) throw BeyondBounds{};
        out_->push_back(c);
        return *this;
    }
    BoundedAppender& operator*() { return *this; }
    BoundedAppender& operator++() { return *this; }
    BoundedAppender operator++(int) { return *this; }

private:
    std::string* out_;
    std::size_t bound_;
};

// Raises boost::regex_error for a pattern that is not valid.
boost::regex compileSearchPattern(std::string_view pattern) {
    boost::regex regex;
    regex.imbue(std::locale::classic());  // before assign: imbuing discards a compiled pattern
    regex.assign(pattern.begin(), pattern.end(), kGrammar);
    return regex;
}

// The replacement as Boost's format reads it: its $ sequences are ECMAScript's, but it also takes
// a backslash as an escape, which would eat the second byte of 表 or ソ (0x5C).
std::string literalBackslashes(std::string_view replacement) {
    std::string format;
    for (char c : replacement) {
        if (c == '\\') format += '\\';
        format += c;
    }
    return format;
}

// The new name after of a checked row. Raises std::runtime_error when the match goes beyond the
// matcher's bounds and BeyondBounds when the result grows beyond its own.
std::string replacedName(const std::string& nameBefore, const boost::regex& regex, const std::string& format) {
    if (!boost::regex_search(nameBefore, regex)) return nameBefore;
    std::string result;
    boost::regex_replace(BoundedAppender(result, std::max(kMaxReplacedNameBytes, nameBefore.size())),
                         nameBefore.begin(), nameBefore.end(), regex, format, boost::format_default);
    return result;
}

PatternReplacement refused(PatternRefusal why) { return PatternReplacement{std::nullopt, why}; }

}  // namespace

PatternReplacement applyPatternToRows(const std::vector<NameRow>& rows, std::string_view searchPattern,
                                      std::string_view replacementPattern) {
    if (searchPattern.empty()) return PatternReplacement{rows};
    const bool anyChecked = std::any_of(rows.begin(), rows.end(), [](const NameRow& row) { return row.checked; });
    boost::regex regex;
    if (anyChecked) {
        try {
            regex = compileSearchPattern(searchPattern);
        } catch (const boost::regex_error&) {
            return refused(PatternRefusal::WrongPattern);
        }
    }
    const std::string format = literalBackslashes(replacementPattern);
    std::vector<NameRow> result = rows;
    try {
        for (NameRow& row : result) {
            if (row.checked) row.nameAfter = replacedName(row.nameBefore, regex, format);
        }
    } catch (const std::runtime_error&) {
        // The matcher's complexity and memory bounds (Boost raises them as runtime errors).
        return refused(PatternRefusal::TooComplex);
    } catch (const std::bad_alloc&) {
        return refused(PatternRefusal::TooComplex);
    } catch (const BeyondBounds&) {
        return refused(PatternRefusal::TooComplex);
    }
    for (NameRow& row : result) row.checked = false;
    return PatternReplacement{std::move(result)};
}

}  // namespace quillmark::compose
