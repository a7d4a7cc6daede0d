#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <qpdf/QPDFPageObjectHelper.hh>

#include "engine/content_depth.h"

namespace hostapp::engine {

// What a quick byte scan of a page's content tells: how it nests its graphics states and whether
// it ends inside a text object.
struct ContentScan {
    ContentDepth depth;
    bool endsInTextObject = false;
    std::size_t openMarkedContent = 0;         // BMC/BDC sequences not ended by EMC
    std::size_t markedContentOutsideText = 0;  // of those, the ones begun before the open BT

    // The operators that end what is left open, as ContentClosureFilter::closing gives them.
    std::string closing() const;
};

// Reads the page's content streams, taken as one, byte by byte without building tokens: it knows
// strings, names, comments, arrays and dictionaries well enough to count q, Q, BT, ET, BMC, BDC and
// EMC as the library's tokenizer would. It answers only for content that ends with nothing open; for anything
// it is not sure of (an inline image, a stray or mismatched closing token, a string or container
// left open at the end, a stream that cannot be decoded) it returns nothing and the tokenizer has
// to read the page.
std::optional<ContentScan> scanContent(QPDFPageObjectHelper page);

// The page's content streams as the tokenizer would read them, or none when /Contents is anything
// else (an array holding something other than streams, say).
std::optional<std::vector<QPDFObjectHandle>> contentStreamsOf(QPDFPageObjectHelper page);

// A content stream's data as stored in the file (decrypted), deflated or not encoded at all.
struct EncodedStream {
    bool deflated = false;
    std::string bytes;
};

// The page's content streams as stored, for scanning apart from the library (another thread may
// do it): none when some stream needs the library to decode it or /Contents is not streams.
std::optional<std::vector<EncodedStream>> readEncodedContent(QPDFPageObjectHelper page);

// Decodes a stream read with readEncodedContent into `decoded`; false when deflated data is not a
// whole, valid zlib stream. Touches no library object.
bool decodeStream(const EncodedStream& stream, std::string& decoded);

// What scanContent answers for content whose streams decode to `streams`. Touches no library object.
std::optional<ContentScan> scanDecodedContent(const std::vector<std::string>& streams);

}  // namespace hostapp::engine
