#include "engine/content_closure.h"

#include <qpdf/Pl_Discard.hh>

#include <algorithm>

namespace hostapp::engine {

namespace {

// The parentheses a cut-off literal string still needs: escapes do not count.
std::size_t openParentheses(const std::string& text) {
    std::size_t depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '(') {
            ++depth;
        } else if (text[i] == ')' && depth > 0) {
            --depth;
        }
    }
    return depth;
}

bool isObjectToken(QPDFTokenizer::token_type_e type) {
    switch (type) {
    case QPDFTokenizer::tt_integer:
    case QPDFTokenizer::tt_real:
    case QPDFTokenizer::tt_name:
    case QPDFTokenizer::tt_string:
    case QPDFTokenizer::tt_null:
    case QPDFTokenizer::tt_bool:
    case QPDFTokenizer::tt_word:
        return true;
    default:
        return false;
    }
}

}  // namespace

void ContentClosureFilter::handleToken(const QPDFTokenizer::Token& token) {
    const QPDFTokenizer::token_type_e type = token.getType();
    if (type == QPDFTokenizer::tt_eof) {
        return;
    }
    // Only a bad token at the very end is one the end cut off (a string, image data).
    cutOff_ = type == QPDFTokenizer::tt_bad;
    if (cutOff_) {
        unfinished_ = token.getRawValue();
        return;
    }
    if (type == QPDFTokenizer::tt_space || type == QPDFTokenizer::tt_comment) {
        return;
    }
    if (inImageData_) {
        // The image data read whole; the EI that ends it follows as a word.
        inImageData_ = false;
        if (type == QPDFTokenizer::tt_inline_image) {
            return;
        }
    }
    switch (type) {
    case QPDFTokenizer::tt_array_open: openContainer(Kind::Array); return;
    case QPDFTokenizer::tt_dict_open: openContainer(Kind::Dictionary); return;
    case QPDFTokenizer::tt_array_close: closeContainer(Kind::Array); return;
    case QPDFTokenizer::tt_dict_close: closeContainer(Kind::Dictionary); return;
    case QPDFTokenizer::tt_word: handleWord(token.getValue()); return;
    default: break;
    }
    if (isObjectToken(type)) {
        addItem(token.getValue());
    }
}

void ContentClosureFilter::openContainer(Kind kind) {
    Open level;
    level.kind = kind;
    open_.push_back(level);
}

void ContentClosureFilter::closeContainer(Kind kind) {
    // A stray closing bracket is an error viewers skip.
    if (open_.empty() || open_.back().kind != kind) {
        return;
    }
    const std::string firstName = open_.back().firstName;
    open_.pop_back();
    addItem(firstName);
}

// One complete object at the current level; in an inline image dictionary it is a key or the
// value of the waiting key.
void ContentClosureFilter::addItem(const std::string& text) {
    if (open_.empty()) {
        return;
    }
    Open& level = open_.back();
    ++level.items;
    if (level.kind == Kind::InlineImageDictionary) {
        if (level.items % 2 == 1) {
            level.key = text;
        } else {
            image_.take(level.key, text);
        }
    } else if (level.kind == Kind::Array && level.firstName.empty() && !text.empty() && text[0] == '/') {
        level.firstName = text;
    }
}

void ContentClosureFilter::handleWord(const std::string& word) {
    if (word == "ID") {
        startImageData();
        return;
    }
    if (!open_.empty()) {
        addItem(word);  // an operator inside an array or dictionary is only an element
        return;
    }
    if (word == "BI") {
        image_ = InlineImageParams{};
        openContainer(Kind::InlineImageDictionary);
    } else if (word == "BT") {
        inTextObject_ = true;
        markedContentOutsideText_ = openMarkedContent_;
    } else if (word == "ET") {
        inTextObject_ = false;
    } else if (word == "BMC" || word == "BDC") {
        ++openMarkedContent_;
    } else if (word == "EMC" && openMarkedContent_ > 0) {
        --openMarkedContent_;
    }
}

// The library's tokenizer reads image data after every ID, so the data starts here whatever is open.
void ContentClosureFilter::startImageData() {
    if (!open_.empty() && open_.back().kind == Kind::InlineImageDictionary) {
        open_.pop_back();
    }
    inImageData_ = true;
}

std::string ContentClosureFilter::closing() const {
    // A line break first: it ends a comment, and inside a string or image data it is one more byte.
    std::string bytes = "\n";
    // Each part closed completes one object of the level around it.
    bool closedOne = false;
    if (cutOff_ && inImageData_) {
        bytes += closeInlineImageData(image_, unfinished_.size() + 1);
    } else if (cutOff_ && unfinished_.rfind("(", 0) == 0) {
        bytes += std::string(openParentheses(unfinished_), ')') + "\n";
        closedOne = true;
    } else if (cutOff_ && unfinished_.rfind("<", 0) == 0) {
        bytes += ">\n";
        closedOne = true;
    }
    for (auto level = open_.rbegin(); level != open_.rend(); ++level) {
        const bool missingValue = (level->items + (closedOne ? 1 : 0)) % 2 == 1;
        switch (level->kind) {
        case Kind::Array: bytes += "]\n"; break;
        case Kind::Dictionary: bytes += missingValue ? "null >>\n" : ">>\n"; break;
        case Kind::InlineImageDictionary:
            bytes += missingValue ? "null " : "";
            bytes += "/Width 0 /Height 0 ID \nEI\n";
            break;
        }
        closedOne = true;
    }
    // Marked-content sequences left open would take the new drawing in as part of the page's own
    // tagged content; ending them, inside out, changes nothing that is drawn.
    std::size_t marked = openMarkedContent_;
    if (inTextObject_) {
        for (; marked > std::min(markedContentOutsideText_, openMarkedContent_); --marked) {
            bytes += "EMC\n";
        }
        bytes += "ET\n";
    }
    for (; marked > 0; --marked) {
        bytes += "EMC\n";
    }
    return bytes;
}

std::string closingOfContent(QPDFPageObjectHelper page) {
    ContentClosureFilter filter;
    Pl_Discard discard;
    try {
        page.filterContents(&filter, &discard);
    } catch (...) {
        // Content that cannot be read is not drawn either: what was read is what stays open.
    }
    return filter.closing();
}

}  // namespace hostapp::engine
