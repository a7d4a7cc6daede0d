#include "win/ui/text_compare.h"

#include <algorithm>
#include <string>

#include "win/sys/cp932.h"

namespace win::ui {
namespace {

// The text with its single-byte ASCII capitals folded; two-byte characters stay as they are.
std::string folded(std::string_view text) {
    std::string out(text);
    for (std::size_t pos = 0; pos < out.size();) {
        const std::size_t length = sys::cp932CharLength(out, pos);
        if (length == 1 && out[pos] >= 'A' && out[pos] <= 'Z') {
            out[pos] = static_cast<char>(out[pos] - 'A' + 'a');
        }
        pos += length;
    }
    return out;
}

}  // namespace

int compareItemTexts(std::string_view a, std::string_view b) {
    // Compare as unsigned bytes, so that two-byte characters sort after ASCII.
    const std::string fa = folded(a), fb = folded(b);
    const std::size_t common = std::min(fa.size(), fb.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto ca = static_cast<unsigned char>(fa[i]), cb = static_cast<unsigned char>(fb[i]);
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    return fa.size() == fb.size() ? 0 : (fa.size() < fb.size() ? -1 : 1);
}

bool itemTextStartsWith(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size()) {
        return false;
    }
    // Cut on a character boundary only: a prefix that ends inside a two-byte character of
    // the text does not match it.
    if (sys::cp932Truncate(text, prefix.size()).size() != prefix.size()) {
        return false;
    }
    return folded(text.substr(0, prefix.size())) == folded(prefix);
}

}  // namespace win::ui
