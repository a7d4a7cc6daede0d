#pragma once

#include <cstddef>
#include <string>

// The data of an inline image (BI ... ID data EI) that a page's content ends in before its EI.
// Viewers read unfiltered data by its size and then look for EI, so what follows the content
// would be taken for image data unless the data is completed first.
namespace hostapp::engine {

// What the image dictionary says about the data, as its entries arrive. Unknown values stay
// negative or empty.
class InlineImageParams {
public:
    // One entry of the dictionary. `value` is the value's text (a name with its slash, a number,
    // "true"), or for an array the first name in it.
    void take(const std::string& key, const std::string& value);

    // The bytes an unfiltered image needs, or 0 when the dictionary does not tell (or is filtered,
    // or asks for more than a page could sensibly hold). A colour space the dictionary only names
    // counts four components: too many bytes are harmless, viewers skip them looking for EI.
    std::size_t unfilteredBytes() const;
    // The first filter's name ("/AHx", "/FlateDecode", ...), empty for none.
    const std::string& filter() const { return filter_; }

private:
    long long width_ = -1;
    long long height_ = -1;
    long long bitsPerComponent_ = -1;
    int components_ = -1;
    bool mask_ = false;
    std::string filter_;
};

// Bytes that end image data cut off after `presentBytes` bytes: the missing data of an
// unfiltered image as 0xFF (what poppler draws for data that is not there), the end marker of an
// ASCII or run-length filter, then EI on a line of its own.
std::string closeInlineImageData(const InlineImageParams& params, std::size_t presentBytes);

// The largest unfiltered image data completed: inline images are meant for a few kilobytes.
inline constexpr std::size_t kMaxInlineImagePadding = 16u << 20;

}  // namespace hostapp::engine
