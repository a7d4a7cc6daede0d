#include "engine/content_scan.h"

#include <gtest/gtest.h>

#include "engine/content_closure.h"
#include "engine/content_depth.h"
#include "engine/page_drawing.h"
#include "hostapp/engine/support/page_with_streams.h"

namespace hostapp::engine {
namespace {

using testing::pageWithStreams;

// Where the byte scan answers, it answers as the tokenizer does: the same depth, and a closing
// that is what the tokenizer's closure gives.
TEST(ContentScan, AgreesWithTheTokenizerWhereverItAnswers) {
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
        ASSERT_TRUE(scan.has_value());
        const ContentDepth tokenized = measureContentDepth(page);
        EXPECT_EQ(tokenized.lowest, scan->depth.lowest);
        EXPECT_EQ(tokenized.final, scan->depth.final);
        EXPECT_EQ(closingOfContent(page), scan->closing());
        const ContentEnd end = contentEndOf(page);
        EXPECT_EQ(closingOfContent(page), end.closing);
    }
}

// Whatever it is not sure of goes to the tokenizer, which gives the answer.
TEST(ContentScan, LeavesToTheTokenizerWhatItIsNotSureOf) {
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
        const ContentEnd end = contentEndOf(page);
        EXPECT_EQ(closingOfContent(page), end.closing);
        EXPECT_EQ(measureContentDepth(page).lowest, end.depth.lowest);
        EXPECT_EQ(measureContentDepth(page).final, end.depth.final);
    }
}

TEST(ContentScan, ReadsCompressedStreamsAndLeavesUndecodableOnesToTheTokenizer) {
    QPDF pdf;
    QPDFPageObjectHelper page = pageWithStreams(pdf, {"q q"});
    QPDFObjectHandle stream = page.getObjectHandle().getKey("/Contents").getArrayItem(0);
    // "q Q Q" deflated.
    const std::string deflated("\x78\x9c\x2b\x54\x08\x54\x08\x04\x00\x04\x3e\x01\x54", 13);
    stream.replaceStreamData(deflated, QPDFObjectHandle::newName("/FlateDecode"), QPDFObjectHandle::newNull());
    std::optional<ContentScan> scan = scanContent(page);
    ASSERT_TRUE(scan.has_value());
    EXPECT_EQ(-1, scan->depth.lowest);
    EXPECT_EQ(-1, scan->depth.final);

    stream.replaceStreamData("not deflated", QPDFObjectHandle::newName("/FlateDecode"), QPDFObjectHandle::newNull());
    EXPECT_FALSE(scanContent(page).has_value());
}

}  // namespace
}  // namespace hostapp::engine
