/*
 * Tests scanContent, the byte scan of a page's content streams, against the tokenizer-based
 * measureContentDepth and closingOfContent. Each case builds a fresh page through pageWithStreams,
 * with one content stream per string. Where the scan answers, it must give the same lowest and
 * final depth and the same closing. Where it returns no value, contentEndOf must still match the
 * tokenizer, so a caller gets the same answer either way. The last test puts encoded data into the
 * page's single stream, showing which data the scan decodes and which failures send it back to the
 * tokenizer.
 */
#include "engine/content_scan.h"

#include <gtest/gtest.h>

#include "engine/content_closure.h"
#include "engine/content_depth.h"
#include "engine/page_drawing.h"
#include "hostapp/engine/support/page_with_streams.h"

namespace hostapp::engine {
namespace {

using testing::deflated;

using testing::pageWithStreams;

// Where the byte scan answers, it answers as the tokenizer does: the same depth, and a closing
// that is what the tokenizer's closure gives.
TEST(ContentScan, AgreesWithTheTokenizerWhereverItAnswers) {
    // Every page here must be answered by the scan. The cases cover operators split across
    // streams; q and Q hidden in strings, names, comments, arrays and dictionaries; marked content
    // left open; and odd whitespace including a NUL, whose literal needs the explicit length 8 or
    // the string would stop at the NUL.
    const std::vector<std::vector<std::string>> contents = {
        {""},
        {"q 1 0 0 1 5 5 cm Q"},
        {"q q 2 0 0 2 0 0 cm"},
        {"Q Q 0 0 m 5 5 l S q"},
        {"q", "Q Q"},
        {"q\n", "Q"},
        {"BT (q Q Q) Tj ET /Q gs % Q Q\n"},
        {"BT /F1 12 Tf 72 600 Td (more) Tj"},
        {"BT /F1 12 Tf (x) Tj ET BT"},
        {"BT", "ET"},
        {"[/Q (q) <51>] 0 d q1 1q qq Q0"},
        {"<< /Q q /BT ET >> BDC q EMC"},
        {"[ BT ] TJ q"},
        {"(a (nested) \\) \\( string) Tj Q"},
        {"<4142 43\n44> Tj q q"},
        {"q%comment Q\rQ"},
        {std::string("q\0Q\tQ\fq", 8), "q"},
        {"0 0 m 10 10 l S true false null"},
        {"/Artifact BMC q BT /Span <</MCID 1>> BDC (x) Tj"},
        {"/P BMC BT /Span BDC (x) Tj EMC ET EMC EMC EMC /X BDC"},
        {"[ /BMC BDC ] BT ET /A <</B /EMC>> BDC"},
        {"q % comment at the end"},
        {"q /NameAtTheEnd"},
    };
    for (const std::vector<std::string>& streams : contents) {
        SCOPED_TRACE(streams.front());
        QPDF pdf;
        QPDFPageObjectHelper page = pageWithStreams(pdf, streams);
        std::optional<ContentScan> scan = scanContent(page);
        // ASSERT rather than EXPECT, since the lines below dereference scan.
        ASSERT_TRUE(scan.has_value());
        const ContentDepth tokenized = measureContentDepth(page);
        EXPECT_EQ(tokenized.lowest, scan->depth.lowest);
        EXPECT_EQ(tokenized.final, scan->depth.final);
        EXPECT_EQ(closingOfContent(page), scan->closing());
        // contentEndOf is checked on the same page so that its closing matches the tokenizer too.
        const ContentEnd end = contentEndOf(page);
        EXPECT_EQ(closingOfContent(page), end.closing);
    }
}

// Whatever it is not sure of goes to the tokenizer, which gives the answer.
TEST(ContentScan, LeavesToTheTokenizerWhatItIsNotSureOf) {
    // Each of these is declined by the scan. The cases are inline image data holding a Q, a string
    // cut off or running into the next stream, an unclosed dictionary or array, a bad hex digit, a
    // stray closing delimiter, and braces.
    const std::vector<std::vector<std::string>> contents = {
        {"BI /W 1 /H 1 /BPC 8 /CS /G ID Q\nEI q"},
        {"(unterminated"},
        {"[ (one stream", " and the next)"},
        {"<< /A 1"},
        {"[1 2"},
        {"<41 zz>"},
        {"q ) Q"},
        {"q > Q"},
        {"[ >>"},
        {"{ q }"},
    };
    for (const std::vector<std::string>& streams : contents) {
        SCOPED_TRACE(streams.front());
        QPDF pdf;
        QPDFPageObjectHelper page = pageWithStreams(pdf, streams);
        EXPECT_FALSE(scanContent(page).has_value());
        // With no scan, contentEndOf must still give the closing and depth the tokenizer measures
        // directly.
        const ContentEnd end = contentEndOf(page);
        EXPECT_EQ(closingOfContent(page), end.closing);
        EXPECT_EQ(measureContentDepth(page).lowest, end.depth.lowest);
        EXPECT_EQ(measureContentDepth(page).final, end.depth.final);
    }
}

// Deflated streams are read with the scan's own reused inflater; other encodings by the library.
// A stream that cannot be decoded whole goes to the tokenizer.
TEST(ContentScan, ReadsEncodedStreamsAndLeavesUndecodableOnesToTheTokenizer) {
    const std::string content = "q Q Q (a long enough string to be worth compressing, q Q) Tj";
    const std::string whole = deflated(content);
    // Hex-encodes the deflated bytes, high digit first, so a byte 0x9c becomes 9c; the > appended
    // in the case list ends the hex data.
    std::string hex;
    for (unsigned char byte : whole) {
        static const char* const kDigits = "0123456789abcdef";
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    // The last byte is altered so the deflated data ends with a checksum that does not match.
    std::string badChecksum = whole;
    badChecksum.back() = static_cast<char>(badChecksum.back() ^ 1);
    struct Case {
        const char* name;
        std::string data;
        const char* filter;
        const char* parameters;
        bool scanned;
    };
    // scanned tells whether scanContent answers. A single filter, a one-element filter array,
    // empty parameters, hex then deflate, and bytes after the deflated end are all read. Data that
    // is not deflated, is cut short, fails its checksum or names an unknown filter is left to the
    // tokenizer.
    const Case cases[] = {
        {"deflated", whole, "/FlateDecode", "null", true},
        {"filter array of one", whole, "[/FlateDecode]", "[null]", true},
        {"empty parameters", whole, "/FlateDecode", "<< >>", true},
        {"hex, then deflated", hex + ">", "[/AHx /FlateDecode]", "null", true},
        {"bytes after the end", whole + "garbage", "/FlateDecode", "null", true},
        {"not deflated", "not deflated", "/FlateDecode", "null", false},
        {"cut off", whole.substr(0, whole.size() / 2), "/FlateDecode", "null", false},
        {"checksum wrong", badChecksum, "/FlateDecode", "null", false},
        {"unknown filter", content, "/NoSuchDecode", "null", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPDF pdf;
        // The page starts as q q, then its one stream's data, filter and parameters are replaced,
        // so only the case data is scanned.
        QPDFPageObjectHelper page = pageWithStreams(pdf, {"q q"});
        QPDFObjectHandle stream = page.getObjectHandle().getKey("/Contents").getArrayItem(0);
        stream.replaceStreamData(c.data, QPDFObjectHandle::parse(c.filter), QPDFObjectHandle::parse(c.parameters));
        std::optional<ContentScan> scan = scanContent(page);
        EXPECT_EQ(c.scanned, scan.has_value());
        // The decoded text is q Q Q followed by a string, so depth goes 1, 0, -1. The q and Q
        // inside the parentheses do not count, which leaves lowest and final both at -1.
        if (scan) {
            EXPECT_EQ(-1, scan->depth.lowest);
            EXPECT_EQ(-1, scan->depth.final);
        }
    }
}

}  // namespace
}  // namespace hostapp::engine
