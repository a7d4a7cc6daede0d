// Stamping pages of real documents through the real host, checked in the saved files.
#include "stamp/page_stamping.h"

#include <algorithm>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/host_error_report.h"
#include "settings/numbering_settings.h"
#include "stamp/font_resolution.h"
#include "integration/support/host_rig.h"
#include "integration/support/pdf_files.h"
#include "win/sys/cp932.h"
#include "win/ui/message_box.h"
#include "win/ui/message_pump.h"
#include "support/plugin_layers.h"

namespace quillmark {
namespace {

using testing::HostRig;
using testing::FixturePage;
using testing::Rect;
using testing::TempDir;

// The page's own content: a filled rectangle and the word "Existing" drawn with font F1. Tests
// look for this exact string in the saved content streams, and for "Existing" in the extracted
// text, so stamping must leave it byte for byte as written.
const std::string kExistingContent = "0.2 0.4 0.6 rg 50 50 200 100 re f BT /F1 24 Tf 72 700 Td (Existing) Tj ET\n";

// Records what the plug-in hands to the host's addTextRun before passing it on.
struct TextRunSpy {
    // One recorded call. The text is copied using its explicit length, so a terminating zero that
    // was passed or dropped would show up when the bytes are compared.
    struct Run {
        hostsdk::TextElement element;
        std::string bytes;
        hostsdk::GraphicState graphicState;
        // Kept so a test can check that the plug-in reports the size of the whole GraphicState
        // structure.
        std::size_t graphicStateSize;
    };
    // Static because the table entry is a plain function pointer and cannot capture. Tests clear
    // it before they install the spy.
    static inline std::vector<Run> runs;
    // Must point at the host's unmodified table, not at the spy's copy. Otherwise forwarding would
    // call the spy again without end.
    static inline const hostsdk::PDFEditWriteTable* real = nullptr;

    static void addTextRun(hostsdk::TextElement element, const char* bytes, std::size_t length, hostsdk::Font font,
                           const hostsdk::GraphicState* gstate, std::size_t gstateSize,
                           const hostsdk::TextState* textState, const hostsdk::FixedMatrix* textMatrix,
                           const hostsdk::FixedMatrix* strokeMatrix) {
        // Copies the state the pointer refers to at call time, so the record does not depend on
        // the caller's storage afterwards.
        runs.push_back(Run{element, std::string(bytes, length), *gstate, gstateSize});
        // Forwarded so the run really lands in the document, where pdftotext and pdffonts later
        // find it.
        real->addTextRun(element, bytes, length, font, gstate, gstateSize, textState, textMatrix, strokeMatrix);
    }
};

// A run's font, colour space and graphic state, made and released as the numbering run does.
class StampRun {
public:
    // Components are bytes from 0 to 255, as fillGraphicState takes them. The font is looked up by
    // name, and tests assert that it is not null before they stamp.
    explicit StampRun(HostRig& rig, int red = 0, int green = 0, int blue = 0) : rig_(rig) {
        font_ = stamp::createPDEFont("IPAexGothic");
        colorSpace_ = stamp::createPDEColorSpace();
        stamp::fillGraphicState(graphicState_, colorSpace_, red, green, blue);
    }
    // Releases through the host's own table. Ending a StampRun's scope therefore gives back what
    // its constructor made, which the held-object comparisons depend on.
    ~StampRun() {
        rig_.tables().pdfEditWrite->releaseFont(font_);
        rig_.tables().pdfEditWrite->releaseColorSpace(colorSpace_);
    }
    // The stamped count is set to the page index plus one, so page 0 counts as the first stamped
    // page. The size is fixed at 12.
    void stamp(hostsdk::Document document, int pageIndex, const std::string& text, bool listFile = false,
               const settings::NumberingSettings& settings = {}) {
        stamp::stampPage(document, stamp::PageStamp{pageIndex, text, pageIndex + 1},
                         stamp::StampStyle{font_, graphicState_, 12}, settings, listFile);
    }
    // Must run while the font is still held, so before the destructor. Tests call it before saving
    // so that pdffonts reports the font as embedded.
    void embed(hostsdk::Document document) {
        rig_.tables().pdfEditWrite->embedFontNow(font_, rig_.tables().pdModel->cosDocument(document));
    }
    hostsdk::Font font() const { return font_; }
    const hostsdk::GraphicState& graphicState() const { return graphicState_; }
    hostsdk::ColorSpace colorSpace() const { return colorSpace_; }

private:
    HostRig& rig_;
    hostsdk::Font font_ = nullptr;
    hostsdk::ColorSpace colorSpace_ = nullptr;
    hostsdk::GraphicState graphicState_{};
};

// The three numbers in front of the last "rg" of a content stream.
std::vector<double> fillColourOf(const std::string& content) {
    // Matches three numeric tokens followed by the rg operator. It is static so it is compiled
    // once.
    static const std::regex rg(R"(([-0-9.]+)\s+([-0-9.]+)\s+([-0-9.]+)\s+rg)");
    std::vector<double> colour;
    // Each match overwrites the last, so only the final rg survives. With no match the vector
    // stays empty, which callers catch by asserting three entries.
    for (std::sregex_iterator it(content.begin(), content.end(), rg), end; it != end; ++it) {
        colour = {std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3])};
    }
    return colour;
}

// The state is pre-filled with 0xAB and then compared with memcmp against a zero-initialised
// reference. Any byte that fillGraphicState leaves untouched, padding included, would make the
// comparison fail.
TEST(FillGraphicState, ColourAsFractionsOfOneAndTheFixedDefaults) {
    HostRig rig;
    hostsdk::ColorSpace colorSpace = stamp::createPDEColorSpace();
    ASSERT_NE(colorSpace, nullptr);
    hostsdk::GraphicState state;
    std::memset(&state, 0xAB, sizeof state);  // whatever was there before is cleared
    stamp::fillGraphicState(state, colorSpace, 255, 128, 0);

    // Components are fractions of 255 in 16.16 fixed point: 255 gives 0x10000 (1.0) and 0 gives 0.
    // The middle one goes through the host's own floatToFixed.
    const hostsdk::Fixed expected[3] = {0x10000, rig.tables().acroSupport->floatToFixed(128.0 / 255.0), 0};
    // 0.50196 × 65536 = 32896.5, which the host gives as 32897, that is 0x8081.
    EXPECT_EQ(expected[1], 0x8081);  // 128/255 = 0.50196...
    hostsdk::GraphicState reference{};
    reference.fillColorSpace = reference.strokeColorSpace = colorSpace;
    std::copy(std::begin(expected), std::end(expected), reference.fillColor);
    std::copy(std::begin(expected), std::end(expected), reference.strokeColor);
    // Line width 1.0, miter limit 10.0 (0xA0000) and flatness 1.0, all in 16.16.
    reference.lineWidth = 0x10000;
    reference.miterLimit = 0xA0000;
    reference.flatness = 0x10000;
    EXPECT_EQ(std::memcmp(&state, &reference, sizeof state), 0);
    rig.tables().pdfEditWrite->releaseColorSpace(colorSpace);
}

// -20 is clamped to 0 and 300 to 255, which gives 0x10000. A null colour space is accepted here.
TEST(FillGraphicState, ComponentsOutsideTheByteRangeAreClamped) {
    HostRig rig;
    hostsdk::GraphicState state;
    stamp::fillGraphicState(state, nullptr, -20, 300, 255);
    EXPECT_EQ(state.fillColor[0], 0);
    EXPECT_EQ(state.fillColor[1], 0x10000);
    EXPECT_EQ(state.strokeColor[2], 0x10000);
}

// The host is configured to fail createColorSpace with kUnknownColorSpace. The message-box
// presenter is swapped for one that records each request and answers OK, then restored before the
// assertions.
TEST(CreatePDEColorSpace, HostErrorIsReportedAndGivesNone) {
    hostapp::tables::HostConfig config;
    config.injectedErrors.push_back({"createColorSpace", 1, std::nullopt, hostsdk::errors::kUnknownColorSpace});
    HostRig rig(config);
    std::vector<win::ui::MessageBoxRequest> shown;
    auto previous = win::ui::setMessageBoxPresenter([&](const win::ui::MessageBoxRequest& request) {
        shown.push_back(request);
        return win::ui::kIdOk;
    });
    EXPECT_EQ(stamp::createPDEColorSpace(), nullptr);
    win::ui::setMessageBoxPresenter(previous);

    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, hostErrorReportText("CPageNumberingDialog::createPDEColorSpace",
                                                 hostErrorText(hostsdk::errors::kUnknownColorSpace)));
    // Guards against the text comparison passing only because both error texts are empty.
    EXPECT_FALSE(hostErrorText(hostsdk::errors::kUnknownColorSpace).empty());
    EXPECT_EQ(shown[0].owner, static_cast<void*>(rig.host().window().mainWindow()));
    EXPECT_EQ(shown[0].title, "Quillmark");
    EXPECT_EQ(shown[0].style, win::ui::kMbOk | win::ui::kMbIconError);
}

TEST(StampPage, DrawsTheExactTextAboveTheExistingContentWithAnEmbeddedSubset) {
    TempDir dir;
    const std::string path = dir.file("stamped.pdf");
    testing::writePdf(path, {FixturePage{kExistingContent, Rect{0, 0, 595, 842}}});
    HostRig rig;

    // Spy on the runs the plug-in adds, passing them on to the real host.
    hostsdk::PDFEditWriteTable spyTable = *rig.tables().pdfEditWrite.table;
    // The spy copies the real table and replaces only addTextRun. A copy of the host tables
    // pointing at that copy is then installed, so the plug-in's calls pass through the spy.
    TextRunSpy::real = rig.tables().pdfEditWrite.table;
    TextRunSpy::runs.clear();
    spyTable.addTextRun = &TextRunSpy::addTextRun;
    host::HostTables tables = rig.tables();
    tables.pdfEditWrite.table = &spyTable;
    host::installHostTables(tables);

    const std::string text = "第3頁（全10頁）ﾍﾟｰｼﾞ";  // code page 932, half-width katakana included
    hostsdk::Document document = rig.open(path);
    // Snapshot of the host objects held before stamping. It is compared after StampRun's scope
    // ends, so anything stampPage or StampRun acquired and did not release would show.
    const std::string before = rig.heldObjects();
    {
        // Orange (255, 128, 0): the saved stamp's rg operator is later checked for 1.0, 128/255
        // and 0.
        StampRun run(rig, 255, 128, 0);
        ASSERT_NE(run.font(), nullptr);
        run.stamp(document, 0, text);
        run.embed(document);

        ASSERT_EQ(TextRunSpy::runs.size(), 1u) << "one element holding one run";
        EXPECT_EQ(TextRunSpy::runs[0].bytes, text) << "exactly the composed bytes, no terminating zero";
        EXPECT_EQ(TextRunSpy::runs[0].graphicStateSize, sizeof(hostsdk::GraphicState));
        EXPECT_EQ(std::memcmp(&TextRunSpy::runs[0].graphicState, &run.graphicState(), sizeof(hostsdk::GraphicState)),
                  0);
    }
    EXPECT_EQ(rig.heldObjects(), before);
    rig.save(document);
    rig.close(document);

    // qpdf exits with 0 only when it finds the saved file's structure sound.
    const testing::ToolResult check = testing::runTool("qpdf --check " + testing::shellQuote(path));
    EXPECT_EQ(check.exitCode, 0) << check.output;

    // The page's own content is still there, unchanged, and drawn first.
    const std::vector<std::string> contents = testing::contentStreams(path, 0);
    // Finds the last stream holding the original content. At least one stream must follow it, so
    // the stamp is appended and drawn on top.
    int existingAt = -1;
    for (std::size_t i = 0; i < contents.size(); ++i) {
        if (contents[i].find(kExistingContent) != std::string::npos) existingAt = static_cast<int>(i);
    }
    ASSERT_GE(existingAt, 0);
    ASSERT_LT(existingAt + 1, static_cast<int>(contents.size()));
    const std::string& stamp = contents.back();
    const std::vector<double> colour = fillColourOf(stamp);
    ASSERT_EQ(colour.size(), 3u) << stamp;
    EXPECT_NEAR(colour[0], 1.0, 1e-4);
    EXPECT_NEAR(colour[1], 128.0 / 255.0, 1e-4);
    EXPECT_NEAR(colour[2], 0.0, 1e-4);

    const testing::ToolResult fonts = testing::runTool("pdffonts " + testing::shellQuote(path));
    // pdffonts shows an embedded subset as a six-capital tag plus '+' before the name, with "yes"
    // in both the emb and sub columns.
    EXPECT_TRUE(std::regex_search(fonts.output, std::regex(R"([A-Z]{6}\+IPAexGothic\s.*\byes\s+yes\s)")))
        << fonts.output;

    const testing::ToolResult extracted = testing::runTool("pdftotext " + testing::shellQuote(path) + " -");
    EXPECT_NE(extracted.output.find("Existing"), std::string::npos) << extracted.output;
    // pdftotext writes UTF-8, so the code-page 932 bytes are converted before the search. The
    // trailing newline requires the stamp to stand as a line of its own.
    EXPECT_NE(extracted.output.find(win::sys::cp932ToUtf8(text) + "\n"), std::string::npos) << extracted.output;
}

// A normal stamp pumps no messages and notifies the host document once. A list-file stamp pumps
// twice and leaves the contents-changed count where it was.
TEST(StampPage, OnlyAListFilePumpsMessagesAndOnlyTheOpenDocumentIsRedrawn) {
    TempDir dir;
    const std::string path = dir.file("two.pdf");
    testing::writePdf(path, {FixturePage{}, FixturePage{}});
    HostRig rig;
    int pumped = 0;
    auto previous = win::ui::setMessagePump([&] { ++pumped; });
    hostsdk::Document document = rig.open(path);
    // The host's own record of the open document, which counts contents-changed notifications.
    auto* hostDocument = rig.host().objects().documents.find(document);
    ASSERT_NE(hostDocument, nullptr);
    {
        StampRun run(rig);
        run.stamp(document, 0, "1", /*listFile=*/false);
        EXPECT_EQ(pumped, 0);
        EXPECT_EQ(hostDocument->contentsChangedCount, 1);
        run.stamp(document, 1, "2", /*listFile=*/true);
        EXPECT_EQ(pumped, 2);
        EXPECT_EQ(hostDocument->contentsChangedCount, 1);
    }
    win::ui::setMessagePump(previous);
    rig.close(document);
}

// stampWritten says whether the stamp is expected in the saved file despite the failure.
struct InjectionCase {
    const char* operation;
    bool stampWritten;  // the failing call comes after the content was written back
};

// Each case fails one host operation with kGeneral. The error must reach the caller as a HostError
// with that code, and the held objects must match the snapshot. Only a failure of
// notifyContentsChanged, which runs after writeContent, leaves the stamp in the file.
TEST(StampPage, AHostErrorPassesToTheCallerAndLeavesNothingAcquired) {
    const InjectionCase cases[] = {
        {"acquirePage", false},      {"mediaBox", false},          {"acquireContent", false},
        {"createTextElement", false}, {"addTextRun", false},       {"textRunBoundingBox", false},
        {"rotation", false},         {"setTextRunMatrix", false},  {"insertElement", false},
        {"writeContent", false},     {"notifyContentsChanged", true},
    };
    // A fresh directory, file and host for each case, so one case's injected failure cannot reach
    // the next.
    for (const InjectionCase& c : cases) {
        SCOPED_TRACE(c.operation);
        TempDir dir;
        const std::string path = dir.file("fails.pdf");
        testing::writePdf(path, {FixturePage{kExistingContent, Rect{0, 0, 595, 842}}});
        hostapp::tables::HostConfig config;
        config.injectedErrors.push_back({c.operation, 1, std::nullopt, hostsdk::errors::kGeneral});
        HostRig rig(config);
        hostsdk::Document document = rig.open(path);
        {
            StampRun run(rig);
            // Taken after StampRun is built, so its font and colour space appear on both sides of
            // the comparison.
            const std::string before = rig.heldObjects();
            try {
                run.stamp(document, 0, "STAMPED");
                ADD_FAILURE() << "no error passed";
            } catch (const hostsdk::HostError& error) {
                EXPECT_EQ(error.code(), hostsdk::errors::kGeneral);
            }
            EXPECT_EQ(rig.heldObjects(), before);
            // Embedding and saving still have to succeed after the failure. The original text must
            // survive every case.
            run.embed(document);
        }
        rig.save(document);
        rig.close(document);
        const testing::ToolResult extracted = testing::runTool("pdftotext " + testing::shellQuote(path) + " -");
        EXPECT_EQ(extracted.output.find("STAMPED") != std::string::npos, c.stampWritten) << extracted.output;
        EXPECT_NE(extracted.output.find("Existing"), std::string::npos);
    }
}

// Index 1 is one past the only page and -1 lies below it. Both must raise kPageOutOfRange without
// leaving anything held.
TEST(StampPage, AnIndexOutsideTheDocumentRaisesPageOutOfRange) {
    TempDir dir;
    const std::string path = dir.file("one.pdf");
    testing::writePdf(path, {FixturePage{}});
    HostRig rig;
    hostsdk::Document document = rig.open(path);
    {
        StampRun run(rig);
        const std::string before = rig.heldObjects();
        for (int index : {1, -1}) {
            try {
                run.stamp(document, index, "x");
                ADD_FAILURE() << "page " << index;
            } catch (const hostsdk::HostError& error) {
                EXPECT_EQ(error.code(), hostsdk::errors::kPageOutOfRange);
            }
        }
        EXPECT_EQ(rig.heldObjects(), before);
    }
    rig.close(document);
}

}  // namespace
}  // namespace quillmark
