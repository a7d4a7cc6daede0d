/*
 * Scans a page's decoded content bytes with a hand-written state machine to find graphics-state
 * depth, an open text object and open marked content, without the library's tokenizer. scanContent
 * pipes each stream into the scanner, through a reused FlateReader for plain deflate or through
 * the library for other filters. readEncodedContent, decodeStream and scanDecodedContent split the
 * same work so that decoding and scanning run on copied bytes, away from library objects. A
 * newline is written after each stream so no token runs across two streams. Once anything looks
 * unsure, the scanner stops and every entry point returns nothing, leaving the page to the
 * tokenizer.
 */
#include "engine/content_scan.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <qpdf/Pipeline.hh>
#include <qpdf/Pl_String.hh>

#include "engine/content_bytes.h"
#include "engine/flate_reader.h"

namespace hostapp::engine {

namespace {

// The only bytes that change the state inside a literal string: the nesting parentheses and the
// escape.
bool isStringSpecial(unsigned char byte) { return byte == '(' || byte == ')' || byte == '\\'; }

// A state machine over the bytes as they are decoded, so no stream is held whole.
class ContentScanner : public Pipeline {
public:
    ContentScanner() : Pipeline("content scan", nullptr) {}

    void write(unsigned char const* data, size_t length) override {
        size_t i = 0;
        // Once unsure_ is set no later byte can make the answer usable, so the rest of the data is
        // skipped.
        while (i < length && !unsure_) {
            // Most of a text page's bytes are inside strings, where only three bytes matter.
            if (state_ == State::LiteralString && !escaped_) {
                while (i < length && !isStringSpecial(data[i])) ++i;
                // The chunk ended inside the string; the state carries over to the next write.
                if (i == length) break;
            }
            step(data[i++]);
        }
    }
    // Each stream finishes the pipeline; the content ends only with endOfContent.
    void finish() override {}

    // After the last word is ended, any state other than Between (a string, a hex string, a lone <
    // or >) means a token was left unfinished, so there is no answer.
    std::optional<ContentScan> endOfContent() {
        if (state_ == State::Word) endWord();
        if (unsure_ || state_ != State::Between || !containers_.empty()) return std::nullopt;
        return scan_;
    }

    // Sticky: nothing in the scanner resets it, so one unsure byte rules out the whole page.
    void giveUp() { unsure_ = true; }

private:
    enum class State { Between, Word, Name, Comment, LiteralString, HexString, AfterLess, AfterGreater };

    void step(unsigned char byte) {
        switch (state_) {
        case State::Between: between(byte); return;
        // A space or delimiter both ends the word and is read again as the first byte of what
        // follows.
        case State::Word:
            if (isContentSpace(byte) || isContentDelimiter(byte)) {
                endWord();
                between(byte);
            } else {
                addToWord(byte);
            }
            return;
        // A name's bytes are not kept; the byte that ends it starts the next token.
        case State::Name:
            if (isContentSpace(byte) || isContentDelimiter(byte)) {
                state_ = State::Between;
                between(byte);
            }
            return;
        case State::Comment:
            if (byte == '\n' || byte == '\r') state_ = State::Between;
            return;
        case State::LiteralString: literalString(byte); return;
        case State::HexString: hexString(byte); return;
        // '<<' opens a dictionary, kept as '<' among the containers; any other byte begins a hex
        // string and is read as its first byte.
        case State::AfterLess:
            if (byte == '<') {
                containers_.push_back('<');
                state_ = State::Between;
            } else {
                state_ = State::HexString;
                hexString(byte);
            }
            return;
        case State::AfterGreater:
            if (byte == '>') {
                close('<');
                state_ = State::Between;
            } else {
                giveUp();  // a lone '>' is a bad token
            }
            return;
        }
    }

    void between(unsigned char byte) {
        if (isContentSpace(byte)) return;
        switch (byte) {
        case '(': state_ = State::LiteralString; stringDepth_ = 1; return;
        case '<': state_ = State::AfterLess; return;
        case '>': state_ = State::AfterGreater; return;
        case '[': containers_.push_back('['); return;
        case ']': close('['); return;
        case '/': state_ = State::Name; return;
        case '%': state_ = State::Comment; return;
        // A ')' outside a string and braces are not handled by this scanner.
        case ')': case '{': case '}': giveUp(); return;
        // Any other byte starts a word: an operator, a number, true, false or null.
        default:
            state_ = State::Word;
            wordLength_ = 0;
            addToWord(byte);
            return;
        }
    }

    // A closing token that does not match the innermost open container leaves the nesting
    // uncertain, so the scan gives up.
    void close(char kind) {
        if (containers_.empty() || containers_.back() != kind) {
            giveUp();
            return;
        }
        containers_.pop_back();
    }

    // Example: (a(b)c) raises stringDepth_ to 2 at the inner '(' and ends the string only when it
    // falls back to 0; an escaped byte never changes the depth.
    void literalString(unsigned char byte) {
        if (escaped_) {
            escaped_ = false;
        } else if (byte == '\\') {
            escaped_ = true;
        } else if (byte == '(') {
            ++stringDepth_;
        } else if (byte == ')' && --stringDepth_ == 0) {
            state_ = State::Between;
        }
    }

    // Spaces may sit between hex digits; the first '>' ends the string.
    void hexString(unsigned char byte) {
        if (byte == '>') {
            state_ = State::Between;
        } else if (!isHexDigit(byte) && !isContentSpace(byte)) {
            giveUp();
        }
    }

    // Only the first three bytes are stored, but the length keeps counting, so a word such as
    // BDCX, of length 4, is not taken for BDC.
    void addToWord(unsigned char byte) {
        if (wordLength_ < sizeof word_) word_[wordLength_] = static_cast<char>(byte);
        ++wordLength_;
    }

    // Only words of one to three letters matter; longer ones are operands or other operators.
    void endWord() {
        state_ = State::Between;
        // q and Q are counted even inside an array, as ContentDepthFilter counts every q and Q
        // word.
        if (wordLength_ == 1 && word_[0] == 'q') {
            ++scan_.depth.final;
        } else if (wordLength_ == 1 && word_[0] == 'Q') {
            --scan_.depth.final;
            scan_.depth.lowest = std::min(scan_.depth.lowest, scan_.depth.final);
        } else if (wordLength_ == 2) {
            twoLetterWord(word_[0], word_[1]);
        } else if (wordLength_ == 3 && containers_.empty()) {
            markedContentWord(std::string_view(word_, 3));
        }
    }

    void twoLetterWord(char first, char second) {
        if (second == 'T' && (first == 'B' || first == 'E')) {
            if (!containers_.empty()) return;  // inside an array or dictionary it is only an element
            // BT and ET overwrite rather than nest: the last one seen decides whether the content
            // ends inside a text object.
            scan_.endsInTextObject = first == 'B';
            // Records how many sequences were open before this BT, so closing can end the ones
            // begun inside the text object before its ET.
            if (first == 'B') scan_.markedContentOutsideText = scan_.openMarkedContent;
        } else if ((first == 'B' && second == 'I') || (first == 'I' && second == 'D') ||
                   (first == 'E' && second == 'I')) {
            giveUp();  // inline image data is for the tokenizer to read
        }
    }

    void markedContentWord(std::string_view word) {
        if (word == "BMC" || word == "BDC") {
            ++scan_.openMarkedContent;
        } else if (word == "EMC" && scan_.openMarkedContent > 0) {
            --scan_.openMarkedContent;
        }
    }

    State state_ = State::Between;
    ContentScan scan_;
    std::vector<char> containers_;  // '[' and '<' (a dictionary) still open, innermost last
    std::size_t stringDepth_ = 0;
    bool escaped_ = false;
    char word_[3] = {};
    std::size_t wordLength_ = 0;
    bool unsure_ = false;
};

enum class Encoding { None, Flate, Other };

// How a content stream's data is encoded: most are deflated without parameters.
Encoding encodingOf(QPDFObjectHandle stream) {
    QPDFObjectHandle dictionary = stream.getDict();
    QPDFObjectHandle filter = dictionary.getKey("/Filter");
    // A one-element filter array is read like the bare name; a longer chain such as
    // [/ASCII85Decode /FlateDecode] falls to Other.
    if (filter.isArray() && filter.getArrayNItems() == 1) filter = filter.getArrayItem(0);
    if (filter.isNull()) return Encoding::None;
    QPDFObjectHandle parameters = dictionary.getKey("/DecodeParms");
    if (parameters.isArray() && parameters.getArrayNItems() == 1) parameters = parameters.getArrayItem(0);
    // Parameters are plain only when absent or an empty dictionary; any key, a predictor say,
    // sends the stream to the library.
    const bool plain = parameters.isNull() || (parameters.isDictionary() && parameters.getKeys().empty());
    return filter.isNameAndEquals("/FlateDecode") && plain ? Encoding::Flate : Encoding::Other;
}

// Hands the stream's decoded bytes to `scanner`; false when they cannot all be decoded.
bool scanStream(QPDFObjectHandle stream, ContentScanner& scanner) {
    bool decoded = false;
    switch (encodingOf(stream)) {
    case Encoding::None: return stream.pipeStreamData(&scanner, &decoded, 0, qpdf_dl_none);
    case Encoding::Flate: {
        // One reader per thread, restarted for each stream and pointed at this scanner.
        thread_local FlateReader reader;
        reader.start(scanner);
        // Success needs both the pipe and the reader to report the deflated data as whole and
        // valid.
        return stream.pipeStreamData(&reader, &decoded, 0, qpdf_dl_none) && reader.ok();
    }
    case Encoding::Other: break;
    }
    // Other filters go through the library's specialized decoding; decoded tells whether it could
    // decode them at all.
    return stream.pipeStreamData(&scanner, &decoded, 0, qpdf_dl_specialized) && decoded;
}

}  // namespace

std::string ContentScan::closing() const {
    std::string bytes = "\n";
    std::size_t marked = openMarkedContent;
    if (endsInTextObject) {
        // Example: BDC, BT, BDC, BDC leaves openMarkedContent 3 and markedContentOutsideText 1, so
        // two EMC come before ET and one after it; the min covers EMCs inside the text object that
        // ended sequences begun before BT.
        for (; marked > std::min(markedContentOutsideText, openMarkedContent); --marked) bytes += "EMC\n";
        bytes += "ET\n";
    }
    for (; marked > 0; --marked) bytes += "EMC\n";
    return bytes;
}

// A single stream, a missing /Contents (no streams at all), or an array of streams; any other
// value, or an array item that is not a stream, gives none.
std::optional<std::vector<QPDFObjectHandle>> contentStreamsOf(QPDFPageObjectHelper page) {
    QPDFObjectHandle contents = page.getObjectHandle().getKey("/Contents");
    if (contents.isStream()) return std::vector<QPDFObjectHandle>{contents};
    if (contents.isNull()) return std::vector<QPDFObjectHandle>{};
    if (!contents.isArray()) return std::nullopt;
    std::vector<QPDFObjectHandle> streams;
    for (QPDFObjectHandle item : contents.aitems()) {
        if (!item.isStream()) return std::nullopt;
        streams.push_back(item);
    }
    return streams;
}

// Any stream that needs a filter other than plain deflate, or any library error, makes the whole
// page none, so the caller falls back to the library.
std::optional<std::vector<EncodedStream>> readEncodedContent(QPDFPageObjectHelper page) {
    try {
        std::optional<std::vector<QPDFObjectHandle>> streams = contentStreamsOf(page);
        if (!streams) return std::nullopt;
        std::vector<EncodedStream> encoded;
        encoded.reserve(streams->size());
        for (QPDFObjectHandle& stream : *streams) {
            const Encoding encoding = encodingOf(stream);
            if (encoding == Encoding::Other) return std::nullopt;
            // The stored bytes are appended straight into the new entry's string.
            Pl_String stored("stored", nullptr, encoded.emplace_back().bytes);
            bool decoded = false;
            // qpdf_dl_none gives the bytes as stored (after decryption), so deflated data stays
            // deflated for decodeStream.
            if (!stream.pipeStreamData(&stored, &decoded, 0, qpdf_dl_none)) return std::nullopt;
            encoded.back().deflated = encoding == Encoding::Flate;
        }
        return encoded;
    } catch (...) {
        return std::nullopt;
    }
}

// Bytes that are not deflated are copied as they are; deflated ones go through this thread's
// FlateReader into decoded, and any exception becomes false.
bool decodeStream(const EncodedStream& stream, std::string& decoded) {
    decoded.clear();
    if (!stream.deflated) {
        decoded = stream.bytes;
        return true;
    }
    try {
        thread_local FlateReader reader;
        Pl_String output("decoded", nullptr, decoded);
        reader.start(output);
        reader.write(reinterpret_cast<const unsigned char*>(stream.bytes.data()), stream.bytes.size());
        reader.finish();
        return reader.ok();
    } catch (...) {
        return false;
    }
}

std::optional<ContentScan> scanDecodedContent(const std::vector<std::string>& streams) {
    ContentScanner scanner;
    for (const std::string& stream : streams) {
        scanner.write(reinterpret_cast<const unsigned char*>(stream.data()), stream.size());
        // The same separator scanContent writes, so both give the same answer for the same decoded
        // bytes.
        static const unsigned char kSeparator = '\n';
        scanner.write(&kSeparator, 1);
    }
    return scanner.endOfContent();
}

// Streams are decoded and scanned one at a time; the first stream that fails to decode, or any
// library error, gives none.
std::optional<ContentScan> scanContent(QPDFPageObjectHelper page) {
    ContentScanner scanner;
    try {
        std::optional<std::vector<QPDFObjectHandle>> streams = contentStreamsOf(page);
        if (!streams) return std::nullopt;
        for (QPDFObjectHandle& stream : *streams) {
            if (!scanStream(stream, scanner)) return std::nullopt;
            static const unsigned char kSeparator = '\n';
            scanner.write(&kSeparator, 1);
        }
    } catch (...) {
        return std::nullopt;
    }
    return scanner.endOfContent();
}

}  // namespace hostapp::engine
