// Placement on real pages of the real host: the text matrix placeText computes, checked on its
// exact fixed values, and the place where the saved text really stands, read back by poppler.
#include "stamp/placement.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings/numbering_settings.h"
#include "stamp/font_resolution.h"
#include "stamp/page_stamping.h"
#include "integration/support/host_rig.h"
#include "integration/support/pdf_files.h"
#include "win/sys/cp932.h"
#include "support/plugin_layers.h"

namespace quillmark {
namespace {

using hostsdk::Fixed;
using hostsdk::FixedMatrix;
using hostsdk::FixedRect;
using testing::HostRig;
using testing::FixturePage;
using testing::Rect;
using testing::TempDir;

// The nearest 16.16 value, computed here without the host.
Fixed fx(double value) { return static_cast<Fixed>(std::lround(value * 65536.0)); }

// Millimetres in points at 72 points per inch: 10 × 72 / 25.4 = 28.3465. The 15 mm and 20 mm
// values follow the same way.
constexpr double kTenMm = 28.346456692913385;
constexpr double kFifteenMm = 42.519685039370078;
constexpr double kTwentyMm = 56.692913385826770;

// The pages the matrices are placed on: 0 A4 portrait at the origin; 1 the same rotated 90; 2 a
// box away from the origin; 3 a box left of the origin (negative sums).
const std::vector<FixturePage> kMatrixPages{
    {"", Rect{0, 0, 595.28, 841.89}},
    {"", Rect{0, 0, 595.28, 841.89}, 90},
    {"", Rect{100, 100, 712, 892}},
    {"", Rect{-600, -100, -0.5, 100}},
};

// Writes the four matrix pages once per test and opens them. Each page acquired through page() is
// recorded and released in TearDown before the document closes.
class PlacementMatrix : public ::testing::Test {
protected:
    void SetUp() override {
        testing::writePdf(dir_.file("pages.pdf"), kMatrixPages);
        document_ = rig_.open(dir_.file("pages.pdf"));
    }
    void TearDown() override {
        for (hostsdk::Page page : pages_) rig_.tables().pdModel->releasePage(page);
        rig_.close(document_);
    }

    // Every acquired page is kept in pages_, so a test can acquire freely and TearDown releases
    // them all.
    hostsdk::Page page(int index) {
        pages_.push_back(rig_.tables().pdModel->acquirePage(document_, index));
        return pages_.back();
    }
    FixedRect box(hostsdk::Page p) {
        FixedRect r{};
        rig_.tables().pdModel->mediaBox(p, &r);
        return r;
    }
    // The matrix for a text of width `w` (fixed), measured at the first position.
    FixedMatrix place(hostsdk::Page p, Fixed w, const settings::NumberingSettings& settings, int stampedCount = 1,
                      double size = 12) {
        // The text box starts at the first matrix's origin, spans w to the right and one size
        // above the baseline, as a measured run would. That box is then handed to placeText with
        // the page and settings.
        FixedMatrix matrix = stamp::initTextMatrix(p, size);
        const FixedRect textBox{matrix.h, matrix.v + fx(size), matrix.h + w, matrix.v};
        stamp::placeText(matrix, textBox, p, size, stampedCount, settings);
        return matrix;
    }

    TempDir dir_;
    HostRig rig_;
    hostsdk::Document document_ = nullptr;
    std::vector<hostsdk::Page> pages_;
};

// Pins the fixed values the host reads to fx of each written number, so the expected sums below
// can be built with fx.
TEST_F(PlacementMatrix, TheHostReadsEachPageBoxAsWritten) {
    for (int index = 0; index < static_cast<int>(kMatrixPages.size()); ++index) {
        const Rect& written = *kMatrixPages[static_cast<std::size_t>(index)].mediaBox;
        const FixedRect read = box(page(index));
        EXPECT_EQ(read.left, fx(written.left)) << index;
        EXPECT_EQ(read.bottom, fx(written.bottom)) << index;
        EXPECT_EQ(read.right, fx(written.right)) << index;
        EXPECT_EQ(read.top, fx(written.top)) << index;
    }
}

// On page 2, whose box is 100 100 712 892, the scale 10.5 sits on the diagonal. The origin is the
// left edge 100 and the top 892 minus 10.5, both in fixed.
TEST_F(PlacementMatrix, FirstMatrixStandsOneSizeBelowTheTopLeftCorner) {
    hostsdk::Page p = page(2);
    const FixedMatrix m = stamp::initTextMatrix(p, 10.5);
    EXPECT_EQ(m.a, fx(10.5));
    EXPECT_EQ(m.b, 0);
    EXPECT_EQ(m.c, 0);
    EXPECT_EQ(m.d, fx(10.5));
    EXPECT_EQ(m.h, fx(100));
    EXPECT_EQ(m.v, fx(892) - fx(10.5));
}

// The settings a case changes from the defaults (header, left, top 10, left 15).
settings::NumberingSettings withFooter(settings::PosH side) {
    settings::NumberingSettings settings;
    settings.posV = settings::PosV::Footer;
    settings.posH = side;
    return settings;
}
settings::NumberingSettings withSide(settings::PosH side) {
    settings::NumberingSettings settings;
    settings.posH = side;
    return settings;
}
settings::NumberingSettings withRotateSet() {
    settings::NumberingSettings settings;
    settings.rotate = true;
    return settings;
}
settings::NumberingSettings withSpread() {
    settings::NumberingSettings settings;
    settings.spread = true;
    return settings;
}
// A free position 10 mm from the left and 20 mm from the top; band and side are ignored then.
settings::NumberingSettings withFreePosition() {
    // Footer and right are set on purpose: a free position must ignore them.
    settings::NumberingSettings settings;
    settings.posType = settings::PosType::Optional;
    settings.posLeft = "10";
    settings.posTop = "20";
    settings.posV = settings::PosV::Footer;
    settings.posH = settings::PosH::Right;
    return settings;
}

// The exact matrix a case expects; an entry left empty is not part of the case.
struct ExpectedMatrix {
    // Each entry is an optional 16.16 value. Entries left empty are not checked.
    std::optional<Fixed> a, b, c, d, h, v;
};

void expectEntry(const char* entry, Fixed actual, const std::optional<Fixed>& expected) {
    if (expected) {
        EXPECT_EQ(actual, *expected) << entry;
    }
}

// stampedCount is the count of stamped pages so far. With spread set, its parity decides whether
// the margins are mirrored.
struct MatrixCase {
    const char* name;
    int page;  // in kMatrixPages
    settings::NumberingSettings settings;
    Fixed width;
    int stampedCount;
    ExpectedMatrix expected;
};

// 30 × 65536 + 1, that is 30 points plus one fixed unit. With the page width fx(595.28) =
// 39012270, the centring sum is odd.
const Fixed kOddWidth = 0x1E0001;  // odd: the halving truncates
// One fixed unit, the narrowest text possible.
const Fixed kNarrowest = 1;
// The centring sum of the narrowest text on the page left of the origin: odd and negative.
const std::int64_t kNegativeSum = std::int64_t{fx(-600)} + fx(-0.5) - kNarrowest;

// Each case places a text on a freshly acquired page. Only the entries the case fills are
// compared.
TEST_F(PlacementMatrix, EachPositionHasItsExactMatrix) {
    EXPECT_NEAR(fx(kTenMm) / 65536.0, 28.346, 0.001) << "ten millimetres in points";
    // In C++ the remainder of an odd negative number by 2 is -1. This confirms that the sum is
    // odd, so truncating toward zero and rounding down give different halves.
    ASSERT_EQ(kNegativeSum % 2, -1) << "a sum that halving rounded down would move";
    const MatrixCase cases[] = {
        {"portrait footer centred ten millimetres", 0, withFooter(settings::PosH::Center), kOddWidth, 1,
         {fx(12), {}, {}, fx(12), (fx(595.28) - kOddWidth - 1) / 2, fx(kTenMm)}},
        {"rotated 90, header left: turned, measured from the displayed edges", 1, settings::NumberingSettings{},
         fx(40), 1, {0, fx(12), -fx(12), 0, fx(kTenMm) + fx(12), fx(kFifteenMm)}},
        {"rotated page with rotate set is placed unrotated", 1, withRotateSet(), fx(40), 1,
         {fx(12), 0, 0, fx(12), fx(kFifteenMm), fx(841.89) - fx(kTenMm) - fx(12)}},
        {"box away from the origin centres between its edges", 2, withSide(settings::PosH::Center), fx(33.25), 1,
         {{}, {}, {}, {}, (fx(812) - fx(33.25)) / 2, {}}},
        {"centre of a negative sum truncates toward zero", 3, withSide(settings::PosH::Center), kNarrowest, 1,
         {{}, {}, {}, {}, static_cast<Fixed>(kNegativeSum / 2), {}}},
        {"spread, stamped page 1 keeps the left margin", 2, withSpread(), fx(50), 1,
         {{}, {}, {}, {}, fx(100) + fx(kFifteenMm), {}}},
        {"spread, stamped page 2 mirrors", 2, withSpread(), fx(50), 2,
         {{}, {}, {}, {}, fx(712) - fx(50) - fx(kFifteenMm), {}}},
        {"spread, stamped page 3 keeps the left margin", 2, withSpread(), fx(50), 3,
         {{}, {}, {}, {}, fx(100) + fx(kFifteenMm), {}}},
        {"spread, stamped page 4 mirrors", 2, withSpread(), fx(50), 4,
         {{}, {}, {}, {}, fx(712) - fx(50) - fx(kFifteenMm), {}}},
        {"spread, stamped page 5 keeps the left margin", 2, withSpread(), fx(50), 5,
         {{}, {}, {}, {}, fx(100) + fx(kFifteenMm), {}}},
        {"free position from the left and top edges", 2, withFreePosition(), fx(50), 1,
         {{}, {}, {}, {}, fx(100) + fx(kTenMm), fx(892) - fx(kTwentyMm) - fx(12)}},
    };
    // Pages acquired here stay held until TearDown.
    for (const MatrixCase& c : cases) {
        SCOPED_TRACE(c.name);
        const FixedMatrix m = place(page(c.page), c.width, c.settings, c.stampedCount);
        const ExpectedMatrix& e = c.expected;
        expectEntry("a", m.a, e.a);
        expectEntry("b", m.b, e.b);
        expectEntry("c", m.c, e.c);
        expectEntry("d", m.d, e.d);
        expectEntry("h", m.h, e.h);
        expectEntry("v", m.v, e.v);
    }
}

// ---- Where the saved text stands, read by poppler -------------------------------------------

struct PlacementCase {
    const char* name;
    settings::PosType type = settings::PosType::Normal;
    settings::PosV band = settings::PosV::Header;
    settings::PosH side = settings::PosH::Left;
    bool rotate = false;
    bool spread = false;
    int stampedCount = 1;
};

// Margins of every case (millimetres): each is different, so a mixed-up margin shows.
constexpr double kTop = 10, kBottom = 12, kLeft = 15, kRight = 20, kPosLeft = 30, kPosTop = 40;
// The font size in points used by every saved case.
constexpr double kSize = 12;
// The media box in points: llx lly urx ury.
constexpr double kBox[4] = {100, 100, 712, 892};  // llx lly urx ury
constexpr int kRotations[] = {0, 90, 180, 270};

// Each case appears once at each rotation, on its own page. The free-position cases set footer and
// right to show they are ignored. The spread cases use stamped counts 2, 4 and 3 to cover both
// parities.
const PlacementCase kCases[] = {
    {"header left", settings::PosType::Normal, settings::PosV::Header, settings::PosH::Left},
    {"header centre", settings::PosType::Normal, settings::PosV::Header, settings::PosH::Center},
    {"header right", settings::PosType::Normal, settings::PosV::Header, settings::PosH::Right},
    {"footer left", settings::PosType::Normal, settings::PosV::Footer, settings::PosH::Left},
    {"footer centre", settings::PosType::Normal, settings::PosV::Footer, settings::PosH::Center},
    {"footer right", settings::PosType::Normal, settings::PosV::Footer, settings::PosH::Right},
    {"free position", settings::PosType::Optional, settings::PosV::Footer, settings::PosH::Right},
    {"rotate set, footer right", settings::PosType::Normal, settings::PosV::Footer, settings::PosH::Right, true},
    {"rotate set, header left", settings::PosType::Normal, settings::PosV::Header, settings::PosH::Left, true},
    {"spread, even page, left", settings::PosType::Normal, settings::PosV::Header, settings::PosH::Left, false, true, 2},
    {"spread, even page, right", settings::PosType::Normal, settings::PosV::Footer, settings::PosH::Right, false, true, 4},
    {"spread, odd page, left", settings::PosType::Normal, settings::PosV::Footer, settings::PosH::Left, false, true, 3},
    {"spread, even page, free", settings::PosType::Optional, settings::PosV::Header, settings::PosH::Left, false, true, 2},
};

// 72 points per inch over 25.4 mm per inch. For example, mm(10) is 28.35.
double mm(double millimetres) { return millimetres * 72 / 25.4; }

// The text origin in page space, worked out from the page's displayed edges: along the reading
// direction from the displayed left edge, across it from the displayed top or bottom edge.
struct Point {
    double x, y;
};

// With rotate set, the text is placed as on an unrotated page whatever the page's rotation. A free
// position acts as header-left, with its own left and top distances.
Point expectedOrigin(const PlacementCase& c, int rotation, double w) {
    const double angle = c.rotate ? 0 : rotation;
    settings::PosH side = c.type == settings::PosType::Optional ? settings::PosH::Left : c.side;
    settings::PosV band = c.type == settings::PosType::Optional ? settings::PosV::Header : c.band;
    double left = c.type == settings::PosType::Optional ? mm(kPosLeft) : mm(kLeft);
    double right = mm(kRight);
    // An even stamped count in a spread moves a left or right stamp to the other side, carrying
    // its margin along. Centred stamps stay put.
    if (c.spread && c.stampedCount % 2 == 0 && side != settings::PosH::Center) {
        if (side == settings::PosH::Left) {
            right = left;
            side = settings::PosH::Right;
        } else {
            left = right;
            side = settings::PosH::Left;
        }
    }
    const double top = c.type == settings::PosType::Optional ? mm(kPosTop) : mm(kTop);
    const double bottom = mm(kBottom);

    // Extent of the displayed page along and across the reading direction.
    const double boxWidth = kBox[2] - kBox[0], boxHeight = kBox[3] - kBox[1];
    // A page turned by 90 or 270 shows its box height as its displayed width, and the other way
    // round.
    const bool sideways = angle == 90 || angle == 270;
    const double displayedWidth = sideways ? boxHeight : boxWidth;
    const double displayedHeight = sideways ? boxWidth : boxHeight;
    // Example for an unrotated centred stamp: the box is 612 wide, so along = (612 − w) / 2.
    const double along = side == settings::PosH::Left     ? left
                         : side == settings::PosH::Center ? (displayedWidth - w) / 2
                                                : displayedWidth - w - right;
    // A header baseline lies one size below the top margin. A footer baseline lies the bottom
    // margin above the displayed bottom edge.
    const double baselineFromTop = band == settings::PosV::Header ? top + kSize : displayedHeight - bottom;

    // From displayed coordinates (x right, y down from the displayed top-left corner) back to
    // page space, for a display turned by `angle` clockwise.
    switch (static_cast<int>(angle)) {
        // Example, header left at 0°: (100 + 42.52, 892 − 28.35 − 12), which is (142.52, 851.65).
        case 0: return {kBox[0] + along, kBox[3] - baselineFromTop};
        case 90: return {kBox[0] + baselineFromTop, kBox[1] + along};
        case 180: return {kBox[2] - along, kBox[1] + baselineFromTop};
        default: return {kBox[2] - baselineFromTop, kBox[3] - along};
    }
}

// Page space to the page as pdftotext reports it: turned by the page's rotation, y downward,
// measured from the media box.
Point displayed(Point p, int rotation) {
    // Example at rotation 90: page point (x, y) is shown at (y − 100, x − 100).
    switch (rotation) {
        case 0: return {p.x - kBox[0], kBox[3] - p.y};
        case 90: return {p.y - kBox[1], p.x - kBox[0]};
        case 180: return {kBox[2] - p.x, p.y - kBox[1]};
        default: return {kBox[3] - p.y, kBox[2] - p.x};
    }
}

// A box in displayed coordinates as pdftotext reports them.
struct Box {
    double xMin, yMin, xMax, yMax;
};

// The displayed bounding box of a text of advance w standing at `origin`, running at `angle`.
Box expectedBox(Point origin, double angle, double w, const testing::FontMetrics& metrics, int rotation) {
    const double radians = angle * std::numbers::pi / 180;
    const double ux = std::cos(radians), uy = std::sin(radians);
    // Starts inverted so that the first corner sets all four bounds.
    Box box{1e9, 1e9, -1e9, -1e9};
    for (double a : {0.0, w}) {
        for (double b : {metrics.descent * kSize, metrics.ascent * kSize}) {
            const Point corner = displayed({origin.x + a * ux - b * uy, origin.y + a * uy + b * ux}, rotation);
            box = {std::min(box.xMin, corner.x), std::min(box.yMin, corner.y), std::max(box.xMax, corner.x),
                   std::max(box.yMax, corner.y)};
        }
    }
    return box;
}

// Writes 4 rotations × 13 cases = 52 pages with the same box, then stamps page by page in that
// order. The stamped count comes from the case, not from the page index. Margins are set as
// strings matching the constants the expected origins use.
TEST(PlacementOnSavedPages, EveryPositionAtEveryRotationStandsWhereTheTableSays) {
    TempDir dir;
    HostRig rig;
    std::vector<FixturePage> pages;
    for (int rotation : kRotations) {
        for (std::size_t i = 0; i < std::size(kCases); ++i) {
            pages.push_back(FixturePage{"", Rect{kBox[0], kBox[1], kBox[2], kBox[3]}, rotation});
        }
    }
    const std::string path = dir.file("placement.pdf");
    testing::writePdf(path, pages);

    const std::string text = "第12頁";  // code page 932
    hostsdk::Document document = rig.open(path);
    hostsdk::Font font = stamp::createPDEFont("IPAexGothic");
    ASSERT_NE(font, nullptr);
    hostsdk::ColorSpace colorSpace = stamp::createPDEColorSpace();
    hostsdk::GraphicState graphicState;
    stamp::fillGraphicState(graphicState, colorSpace, 0, 0, 0);
    int pageIndex = 0;
    for (int rotation : kRotations) {
        for (const PlacementCase& c : kCases) {
            settings::NumberingSettings settings;
            settings.posType = c.type;
            settings.posV = c.band;
            settings.posH = c.side;
            settings.rotate = c.rotate;
            settings.spread = c.spread;
            settings.top = "10";
            settings.bottom = "12";
            settings.left = "15";
            settings.right = "20";
            settings.posLeft = "30";
            settings.posTop = "40";
            stamp::stampPage(document, stamp::PageStamp{pageIndex++, text, c.stampedCount},
                             stamp::StampStyle{font, graphicState, kSize}, settings, false);
        }
        (void)rotation;
    }
    const host::HostTables& t = rig.tables();
    // Embedded while the font is still held. The font and colour space are released only after the
    // document is saved and closed.
    t.pdfEditWrite->embedFontNow(font, t.pdModel->cosDocument(document));
    rig.save(document);
    rig.close(document);
    t.pdfEditWrite->releaseFont(font);
    t.pdfEditWrite->releaseColorSpace(colorSpace);

    // Ascent and descent are read back from the saved composite font, so the expected boxes use
    // the metrics poppler itself sees.
    const testing::FontMetrics metrics = testing::readCompositeFontMetrics(path, 0);
    const std::vector<testing::PdfWord> words = testing::pdfWords(path);
    ASSERT_EQ(words.size(), pages.size()) << "one word per page";
    pageIndex = 0;
    for (int rotation : kRotations) {
        for (const PlacementCase& c : kCases) {
            const testing::PdfWord& word = words[pageIndex++];
            SCOPED_TRACE(std::string(c.name) + " at rotation " + std::to_string(rotation));
            // pageIndex has already been incremented, so it equals the word's one-based page
            // number.
            ASSERT_EQ(word.page, pageIndex);
            EXPECT_EQ(word.text, win::sys::cp932ToUtf8(text));
            const double angle = c.rotate ? 0 : rotation;
            // Text runs in the displayed reading direction when its angle matches the rotation,
            // which happens only without rotate set or at rotation 0.
            const bool readsAcross = (angle == rotation);  // runs in the displayed reading direction
            // The measured advance comes from whichever displayed extent the run lies along. An
            // unrotated run on a page turned by 90 or 270 is shown upright in y, so its height is
            // used.
            const double w = readsAcross ? word.xMax - word.xMin
                             : (angle == 0 && (rotation == 90 || rotation == 270)) ? word.yMax - word.yMin
                                                                                    : word.xMax - word.xMin;
            const Box expected = expectedBox(expectedOrigin(c, rotation, w), angle, w, metrics, rotation);
            // Half a point of tolerance on each edge of the box.
            EXPECT_NEAR(word.xMin, expected.xMin, 0.5);
            EXPECT_NEAR(word.yMin, expected.yMin, 0.5);
            EXPECT_NEAR(word.xMax, expected.xMax, 0.5);
            EXPECT_NEAR(word.yMax, expected.yMax, 0.5);
            // An upright run is one line high: its height is ascent minus descent at kSize.
            if (readsAcross) {
                // Upright in the displayed page: wide and one line high.
                EXPECT_NEAR(word.yMax - word.yMin, (metrics.ascent - metrics.descent) * kSize, 0.5);
            }
        }
    }
}

}  // namespace
}  // namespace quillmark
