#include "engine/content_scan_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include <qpdf/QPDFPageDocumentHelper.hh>

#include "engine/page_text_reach.h"
#include "hostapp/engine/support/page_with_streams.h"

namespace hostapp::engine {
namespace {

using testing::deflated;

std::string describe(const std::optional<ContentScan>& scan) {
    if (!scan) return "left to the tokenizer";
    return std::to_string(scan->depth.lowest) + " " + std::to_string(scan->depth.final) + " " + scan->closing();
}

// A document whose pages cycle through content of every kind the scan meets: plain and deflated
// streams, unbalanced ones, open text and marked content, an inline image, an encoding only the
// library decodes, and contents that are not streams.
class ScanAheadDocument {
public:
    explicit ScanAheadDocument(int pageCount) {
        pdf_.emptyPDF();
        for (int i = 0; i < pageCount; ++i) {
            QPDFObjectHandle page = QPDFObjectHandle::parse(
                "<< /Type /Page /MediaBox [0 0 200 200] /Resources << /Font << /F1 << /Type /Font "
                "/Subtype /Type1 /BaseFont /Helvetica >> >> >> >>");
            page.replaceKey("/Contents", contentsOfKind(i % 8, i));
            QPDFPageDocumentHelper(pdf_).addPage(QPDFPageObjectHelper(pdf_.makeIndirectObject(page)), false);
        }
    }

    QPDF& pdf() { return pdf_; }
    QPDFPageObjectHelper page(int index) { return QPDFPageObjectHelper(pdf_.getAllPages().at(index)); }

private:
    QPDFObjectHandle stream(const std::string& data, const char* filter = "null") {
        QPDFObjectHandle made = QPDFObjectHandle::newStream(&pdf_, std::string());
        made.replaceStreamData(data, QPDFObjectHandle::parse(filter), QPDFObjectHandle::newNull());
        return made;
    }

    QPDFObjectHandle contentsOfKind(int kind, int page) {
        const std::string q(static_cast<std::size_t>(page % 3), 'q');
        switch (kind) {
        case 0: return stream("q 1 0 0 1 5 5 cm Q BT /F1 9 Tf 20 " + std::to_string(page % 150) + " Td (line) Tj ET " + q);
        case 1: return stream(deflated("Q Q BT /F1 12 Tf (text) Tj"), "/FlateDecode");
        case 2: {
            QPDFObjectHandle array = QPDFObjectHandle::newArray();
            array.appendItem(stream("/P BMC q"));
            array.appendItem(stream(deflated("BT (x) Tj " + q), "/FlateDecode"));
            return array;
        }
        case 3: return stream("BI /W 1 /H 1 /BPC 8 /CS /G ID Q\nEI q");
        case 4: return stream("7120512051>", "/AHx");  // "q Q Q" in hex
        case 5: return QPDFObjectHandle::newNull();
        case 6: return QPDFObjectHandle::parse("[ 1 2 ]");
        default: return stream(deflated("q") + "cut", "/FlateDecode");
        }
    }

    QPDF pdf_;
};

constexpr int kPages = ContentScanAhead::kPagesAhead * 3 + 5;

// Page after page, as a run stamps them, every answer is the scan of the page itself.
TEST(ContentScanAhead, AnswersAsTheScanOfEachPageDoes) {
    ScanAheadDocument document(kPages);
    ContentScanAhead ahead;
    for (int index = 0; index < kPages; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(describe(scanContent(document.page(index))),
                  describe(ahead.scanOf(document.pdf(), document.page(index), index, 0).scan));
    }
}

std::string describe(const TextReach& reach) {
    if (reach.anywhere()) return "anywhere";
    std::string text;
    for (const Rect& box : reach.boxes()) {
        text += std::to_string(box.left) + " " + std::to_string(box.bottom) + " " + std::to_string(box.right) + " " +
                std::to_string(box.top) + "; ";
    }
    return text;
}

// Where a page's text can lie comes with the scan, read from the same decoding, as the page's own
// text reach scan finds it; a page scanned where it is asked for leaves it to that scan.
TEST(ContentScanAhead, FindsWhereTheTextCanLieAsThePagesOwnScanDoes) {
    ScanAheadDocument document(kPages);
    ContentScanAhead ahead;
    FontReachCache fonts;
    const int highest = document.pdf().getObjectCount();
    int found = 0;
    for (int index = 0; index < kPages; ++index) {
        SCOPED_TRACE(index);
        PageContentScan scanned = ahead.scanOf(document.pdf(), document.page(index), index, 0, {&fonts, highest});
        if (!scanned.textReach) continue;
        ++found;
        FontReachCache ownFonts;
        const TextReach own = pageTextReach(document.pdf(), document.page(index), UnseenStamps{highest, false}, ownFonts, 0);
        EXPECT_EQ(describe(own), describe(*scanned.textReach));
    }
    EXPECT_GT(found, kPages / 2);
}

// A page read ahead and changed before it is asked for is scanned as it is now: its stream's data
// replaced (the content version changes) or its contents replaced by another stream.
TEST(ContentScanAhead, ScansAPageAgainThatChangedAfterItWasReadAhead) {
    ScanAheadDocument document(kPages);
    ContentScanAhead ahead;
    long long version = 0;
    for (int index = 0; index < kPages; ++index) {
        SCOPED_TRACE(index);
        if (index % 5 == 3) {
            QPDFObjectHandle contents = document.page(index).getObjectHandle().getKey("/Contents");
            if (contents.isStream()) {
                contents.replaceStreamData("Q Q Q", QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
                ++version;
            }
        } else if (index % 5 == 1) {
            document.page(index).getObjectHandle().replaceKey(
                "/Contents", QPDFObjectHandle::newStream(&document.pdf(), "q q BT"));
        }
        EXPECT_EQ(describe(scanContent(document.page(index))),
                  describe(ahead.scanOf(document.pdf(), document.page(index), index, version).scan));
    }
}

// Pages asked for in any order, twice, or after the reading state was cleared, are answered alike.
TEST(ContentScanAhead, AnswersPagesAskedForInAnyOrder) {
    ScanAheadDocument document(kPages);
    std::vector<int> order;
    for (int index = 0; index < kPages; ++index) order.push_back(index);
    std::mt19937 random(7);
    std::shuffle(order.begin() + kPages / 2, order.end(), random);
    order.insert(order.begin() + 10, {3, 4, 5, 6, 7});
    ContentScanAhead ahead;
    for (std::size_t step = 0; step < order.size(); ++step) {
        const int index = order[step];
        SCOPED_TRACE(index);
        if (step == order.size() / 3) ahead.clear();
        EXPECT_EQ(describe(scanContent(document.page(index))),
                  describe(ahead.scanOf(document.pdf(), document.page(index), index, 0).scan));
    }
}

}  // namespace
}  // namespace hostapp::engine
