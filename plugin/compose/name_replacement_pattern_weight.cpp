#include "compose/name_replacement_pattern_weight.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace quillmark {

namespace {

constexpr std::uint64_t kSaturated = std::uint64_t{1} << 48;

std::uint64_t add(std::uint64_t a, std::uint64_t b) { return std::min(a + b, kSaturated); }
std::uint64_t multiply(std::uint64_t a, std::uint64_t b) {
    if (a != 0 && b > kSaturated / a) return kSaturated;
    return std::min(a * b, kSaturated);
}

class WeightScanner {
public:
    explicit WeightScanner(std::string_view pattern) : pattern_(pattern) {}

    std::uint64_t whole() {
        std::uint64_t weight = 0;
        // A stray ')' is an error for the compiler; keep scanning so the figure stays an upper one.
        while (true) {
            weight = add(weight, disjunction());
            if (pos_ >= pattern_.size()) return weight;
            ++pos_;
        }
    }

private:
    // Alternatives up to a closing parenthesis or the end.
    std::uint64_t disjunction() {
        std::uint64_t total = 0;
        std::uint64_t sequence = 0;
        std::uint64_t lastAtom = 0;
        while (pos_ < pattern_.size() && pattern_[pos_] != ')') {
            if (pattern_[pos_] == '|') {
                ++pos_;
                total = add(total, add(sequence, 1));
                sequence = lastAtom = 0;
            } else if (std::optional<std::uint64_t> factor = quantifier()) {
                // The quantified atom is expanded factor times, plus the repetition's own states.
                sequence = add(sequence - lastAtom, add(multiply(lastAtom, *factor), 2));
                lastAtom = 0;
            } else {
                lastAtom = atom();
                sequence = add(sequence, lastAtom);
            }
        }
        return add(total, sequence);
    }

    // A quantifier at the current position: how often it expands its atom.
    std::optional<std::uint64_t> quantifier() {
        const char c = pattern_[pos_];
        std::optional<std::uint64_t> factor;
        if (c == '*' || c == '+' || c == '?') {
            ++pos_;
            factor = 1;
        } else if (c == '{') {
            factor = braces();
        }
        if (factor && pos_ < pattern_.size() && pattern_[pos_] == '?') ++pos_;  // lazy form
        return factor;
    }

    // {n}, {n,} or {n,m}; anything else is not a quantifier and leaves the position alone.
    std::optional<std::uint64_t> braces() {
        std::size_t p = pos_ + 1;
        const std::optional<std::uint64_t> low = number(p);
        if (!low) return std::nullopt;
        std::uint64_t factor = *low;
        if (p < pattern_.size() && pattern_[p] == ',') {
            ++p;
            const std::optional<std::uint64_t> high = number(p);
            factor = high ? std::max(*high, *low) : add(*low, 1);
        }
        if (p >= pattern_.size() || pattern_[p] != '}') return std::nullopt;
        pos_ = p + 1;
        return factor;
    }

    std::optional<std::uint64_t> number(std::size_t& p) const {
        const std::size_t start = p;
        std::uint64_t value = 0;
        while (p < pattern_.size() && std::isdigit(static_cast<unsigned char>(pattern_[p]))) {
            value = add(multiply(value, 10), static_cast<std::uint64_t>(pattern_[p] - '0'));
            ++p;
        }
        if (p == start) return std::nullopt;
        return value;
    }

    std::uint64_t atom() {
        switch (pattern_[pos_]) {
            case '\\':
                pos_ = std::min(pos_ + 2, pattern_.size());
                return 1;
            case '[':
                skipClass();
                return 1;
            case '(':
                return group();
            default:
                ++pos_;
                return 1;
        }
    }

    // A bracket expression up to its closing bracket; escapes inside do not close it.
    void skipClass() {
        ++pos_;
        while (pos_ < pattern_.size() && pattern_[pos_] != ']') pos_ += pattern_[pos_] == '\\' ? 2 : 1;
        pos_ = std::min(pos_ + 1, pattern_.size());
    }

    // A group: its alternatives plus the states that open and close it (a capture needs both).
    std::uint64_t group() {
        ++pos_;
        std::uint64_t own = 2;
        if (pos_ < pattern_.size() && pattern_[pos_] == '?') {
            pos_ = std::min(pos_ + 2, pattern_.size());  // "?:", "?=" or "?!"
            own = 1;
        }
        const std::uint64_t inner = disjunction();
        if (pos_ < pattern_.size()) ++pos_;  // the closing parenthesis
        return add(inner, own);
    }

    std::string_view pattern_;
    std::size_t pos_ = 0;
};

}  // namespace

std::uint64_t patternWeight(std::string_view pattern) { return WeightScanner(pattern).whole(); }

}  // namespace quillmark
