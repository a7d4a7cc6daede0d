#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include "engine/inline_image_data.h"

namespace hostapp::engine {

// Follows a page's content as tokens and tells what it leaves open at its end: a string, arrays
// and dictionaries, an inline image (its dictionary or its data), a text object, marked-content
// sequences. Viewers read a
// page's streams as one, so whatever comes after such content is swallowed by it (drawn as
// string bytes, image data, array elements) unless the open parts are closed first.
class ContentClosureFilter : public QPDFObjectHandle::TokenFilter {
public:
    void handleToken(const QPDFTokenizer::Token& token) override;

    // Operators that close what the content left open, innermost first, or "\n" when nothing is
    // open. The page draws nothing more with them: a cut-off inline image is completed with the
    // data viewers assume for missing bytes, an inline image whose dictionary never ended is given
    // an empty size, and a key left without value gets null.
    std::string closing() const;

private:
    enum class Kind { Array, Dictionary, InlineImageDictionary };
    // An array or dictionary not closed yet, with the objects it holds so far.
    struct Open {
        Kind kind = Kind::Array;
        std::size_t items = 0;
        std::string key;        // in an inline image dictionary: the key waiting for its value
        std::string firstName;  // in an array that is an inline image value: its first name
    };

    void openContainer(Kind kind);
    void closeContainer(Kind kind);
    void addItem(const std::string& text);
    void handleWord(const std::string& word);
    void startImageData();

    std::vector<Open> open_;
    InlineImageParams image_;
    bool inImageData_ = false;
    bool inTextObject_ = false;
    std::size_t openMarkedContent_ = 0;         // BMC/BDC sequences not ended by EMC
    std::size_t markedContentOutsideText_ = 0;  // of those, the ones begun before the open BT
    std::string unfinished_;  // the token cut off by the end of the content
    bool cutOff_ = false;
};

// What the page's content, all of its streams taken as one, leaves open (see ContentClosureFilter).
std::string closingOfContent(QPDFPageObjectHelper page);

}  // namespace hostapp::engine
