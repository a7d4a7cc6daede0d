/*
 * Stamps text into a real two-page A4 PDF the way a plug-in does, through the host's model,
 * content, edit and system-font tables. SetUp writes the fixture and finds the IPAexGothic system
 * font by enumeration; stampPage then runs the full sequence of acquiring page and content,
 * building one text run, measuring it, placing it, inserting, writing and releasing. Tests save
 * and close the document, then check the file with qpdf and poppler tools, or look at the host's
 * own records: missing-glyph warnings, stamped texts and dry-run saves. Empty font and
 * text-element tables afterwards show that every acquire and create was balanced by a release.
 */
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hostapp/engine/support/pdf_fixtures.h"
#include "hostapp/tables/support/host_tables.h"
#include "tables/host.h"
#include "tables/missing_glyph_warning.h"

// Stamping a real PDF through the tables, as the plug-in does it, checked with qpdf and poppler.
namespace hostapp::tables {
namespace {

using engine::testing::FixtureDocument;
using engine::testing::TempDir;
using testing::cp932;
using testing::hostErrorOf;
using testing::PluginView;
namespace errors = hostsdk::errors;

// Search state passed to findFont through the callback's client-data pointer; found stays null
// when no font matches.
struct FontSearch {
    const PluginView* plugin;
    hostsdk::Atom wanted;
    hostsdk::SysFont found = nullptr;
    int visited = 0;
};

// Returns kTrue to go on with the enumeration and kFalse to stop at the first font whose name atom
// equals the wanted one.
hostsdk::HostBool findFont(hostsdk::SysFont font, void* clientData) {
    auto* search = static_cast<FontSearch*>(clientData);
    ++search->visited;
    if (search->plugin->sysFont->fontName(font) != search->wanted) {
        return hostsdk::kTrue;
    }
    search->found = font;
    return hostsdk::kFalse;
}

// The system font of that PostScript name, by enumeration and atoms as the plug-in finds it.
FontSearch findSysFont(const PluginView& plugin, const char* name) {
    // The wanted name is turned into an atom once, so each font is checked by comparing atoms
    // rather than strings.
    FontSearch search{&plugin, plugin.atom(name)};
    // The callback only lives for the enumeration: it is created just before and destroyed as soon
    // as enumerate returns.
    hostsdk::Callback callback = plugin.core->createCallback(testing::testExtension(), hostsdk::toAnyProc(findFont));
    plugin.sysFont->enumerate(callback, &search);
    plugin.core->destroyCallback(callback);
    return search;
}

class Stamping : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.file("report.pdf");
        FixtureDocument layout;
        layout.inheritedMediaBox = engine::Rect{0, 0, 595, 842};
        layout.pages = {{engine::testing::showTextContent("existing text"), {}, {}},
                      {engine::testing::showTextContent("second page"), {}, {}}};
        engine::testing::writeFixture(path, layout);
        FontSearch search = findSysFont(plugin, "IPAexGothic");
        // Every test here stamps with this font, so SetUp stops the test when it is not installed.
        ASSERT_NE(nullptr, search.found) << "IPAexGothic is not installed";
        sysFont = search.found;
    }

    // Builds a fill and stroke state in fixed point: the first colour component 1, the second
    // 128/255 (about 0.502), the rest left zero; line width 1, miter limit 10 and flatness 1.
    hostsdk::GraphicState graphicState(hostsdk::ColorSpace space) const {
        hostsdk::GraphicState state{};
        state.fillColorSpace = space;
        state.strokeColorSpace = space;
        state.fillColor[0] = state.strokeColor[0] = hostsdk::kFixedOne;
        state.fillColor[1] = state.strokeColor[1] = plugin.support->floatToFixed(128.0 / 255.0);
        state.lineWidth = hostsdk::kFixedOne;
        state.miterLimit = hostsdk::kFixedTen;
        state.flatness = hostsdk::kFixedOne;
        return state;
    }

    // One text element with one run on a page, placed at (x, y), as the plug-in stamps a page.
    void stampPage(hostsdk::Document document, int index, const std::string& text, hostsdk::Font font,
                   const hostsdk::GraphicState& state, double x, double y) {
        // The run is first built with a plain 12-point scale at the origin so its bounding box can
        // be measured there, then moved to (x, y).
        hostsdk::Page page = plugin.model->acquirePage(document, index);
        hostsdk::FixedMatrix matrix{hostsdk::fixedFromInt(12), 0, 0, hostsdk::fixedFromInt(12), 0, 0};
        hostsdk::PageContent content = plugin.content->acquireContent(page, testing::testExtension());
        hostsdk::TextElement element = plugin.editWrite->createTextElement();
        plugin.editWrite->addTextRun(element, text.data(), text.size(), font, &state, sizeof state, nullptr, &matrix,
                                     nullptr);
        hostsdk::FixedRect box{};
        plugin.editRead->textRunBoundingBox(element, 0, &box);
        EXPECT_GT(box.right, box.left);
        EXPECT_GT(box.top, box.bottom);
        // The box measured at the origin is kept for tests that check the run's size.
        lastBox = box;
        matrix.h = plugin.support->floatToFixed(x);
        matrix.v = plugin.support->floatToFixed(y);
        plugin.editWrite->setTextRunMatrix(element, 0, &matrix);
        plugin.editWrite->insertElement(content, hostsdk::kInsertAfterLast, element);
        plugin.editWrite->releaseTextElement(element);
        // The content must be written before it is released;
        // UnwrittenEditsOfAReleasedContentAreDropped shows that unwritten edits vanish.
        plugin.content->writeContent(page, testing::testExtension());
        plugin.model->notifyContentsChanged(page);
        plugin.content->releaseContent(page, testing::testExtension());
        plugin.model->releasePage(page);
    }

    TempDir dir;
    std::string path;
    Host host;
    PluginView plugin = PluginView::request();
    hostsdk::SysFont sysFont = nullptr;
    hostsdk::FixedRect lastBox{};
};

TEST_F(Stamping, AJapaneseStampIsEmbeddedAsASubsetSavedAndExtractedExactly) {
    hostsdk::Document document = plugin.open(path);
    // The font is created for embedding as a subset, which pdffonts checks after the save.
    hostsdk::Font font = plugin.editWrite->createFontFromSysFont(sysFont, hostsdk::kFontCreateEmbedded |
                                                                              hostsdk::kFontCreateSubset);
    hostsdk::ColorSpace rgb = plugin.editWrite->createColorSpace(plugin.atom(hostsdk::kColorSpaceDeviceRGB));
    hostsdk::GraphicState state = graphicState(rgb);

    // Text goes to the host as CP932 bytes.
    stampPage(document, 0, cp932("- 1 / 2 - 報告書"), font, state, 250, 40);
    // 12 points, from descent to ascent, about 14 em-halves wide: a sane box at the origin.
    EXPECT_LT(lastBox.bottom, 0);
    EXPECT_GT(lastBox.top, hostsdk::fixedFromInt(8));
    EXPECT_GT(lastBox.right, hostsdk::fixedFromInt(60));
    stampPage(document, 1, cp932("- 2 / 2 - 報告書"), font, state, 250, 40);
    // Embedding now, before the save, puts the font's subset into this document's file.
    plugin.editWrite->embedFontNow(font, plugin.model->cosDocument(document));
    plugin.model->saveDocument(document, hostsdk::kSaveFlagsNone, nullptr, nullptr, nullptr, nullptr);
    plugin.model->closeDocument(document);
    plugin.editWrite->releaseFont(font);
    plugin.editWrite->releaseColorSpace(rgb);
    // After close and release the host holds no font or text element.
    EXPECT_EQ(0u, host.objects().fonts.size());
    EXPECT_EQ(0u, host.objects().textElements.size());

    auto check = engine::testing::qpdfCheck(path);
    EXPECT_EQ(0, check.exitCode) << check.output;
    std::string fonts = engine::testing::runTool("pdffonts " + engine::testing::shellQuote(path)).output;
    // pdffonts shows a subset as a tag followed by "+", the font's type, and its encoding followed
    // by the embedded, subset and Unicode-map columns, all "yes" here.
    EXPECT_NE(std::string::npos, fonts.find("+IPAexGothic")) << fonts;
    EXPECT_NE(std::string::npos, fonts.find("CID TrueType")) << fonts;
    EXPECT_NE(std::string::npos, fonts.find("Identity-H       yes yes yes")) << fonts;
    // Poppler numbers pages from 1, whereas stampPage takes indexes from 0.
    for (int page : {1, 2}) {
        std::string text = engine::testing::pdfText(path, page);
        std::string expected = "- " + std::to_string(page) + " / 2 - 報告書";
        EXPECT_NE(std::string::npos, text.find(expected)) << text;
        EXPECT_NE(std::string::npos, text.find(page == 1 ? "existing text" : "second page")) << text;
    }
    auto words = engine::testing::pdfWords(path, 1);
    // The stamp reads as one run of text, spaces included.
    const auto* word = engine::testing::findWord(words, "- 1 / 2 - 報告書");
    ASSERT_NE(nullptr, word);
    // The run was placed at x = 250, so the word starts within a point of it.
    EXPECT_NEAR(250, word->xMin, 1);
    // The word box is measured from the top of the 842-point page, so a baseline 40 points above
    // the bottom sits near 842 - 40 = 802, with 6 points of slack for the glyphs' extent.
    EXPECT_NEAR(842 - 40, word->yMax, 6);
}

TEST_F(Stamping, OneFontObjectServesEveryDocumentAndIsCounted) {
    hostsdk::Font first = plugin.editWrite->createFontFromSysFont(sysFont, 3);
    hostsdk::Font second = plugin.editWrite->createFontFromSysFont(sysFont, 3);
    // Asking twice for the same system font gives the same handle with its count raised; releasing
    // one reference leaves first usable.
    EXPECT_EQ(first, second);
    plugin.editWrite->releaseFont(second);
    hostsdk::GraphicState state = graphicState(nullptr);

    std::string other = dir.file("other.pdf");
    std::filesystem::copy_file(path, other);
    // The single font is embedded into each document in turn and both files must come out valid.
    for (const std::string& file : {path, other}) {
        hostsdk::Document document = plugin.open(file);
        stampPage(document, 0, "Page 1", first, state, 72, 72);
        plugin.editWrite->embedFontNow(first, plugin.model->cosDocument(document));
        plugin.model->saveDocument(document, hostsdk::kSaveFlagsNone, nullptr, nullptr, nullptr, nullptr);
        plugin.model->closeDocument(document);
        EXPECT_EQ(0, engine::testing::qpdfCheck(file).exitCode) << file;
        EXPECT_NE(std::string::npos, engine::testing::pdfText(file, 1).find("Page 1")) << file;
    }
    plugin.editWrite->releaseFont(first);
    EXPECT_EQ(0u, host.objects().fonts.size());
}

TEST_F(Stamping, SysFontAttributesCarryTheFontAndPlatformNameAtoms) {
    hostsdk::SysFontAttributes record{};
    // Filling the record with 0xAB first shows any field the host leaves unwritten; hostDefined0
    // must come back all zero.
    std::memset(&record, 0xAB, sizeof record);
    plugin.sysFont->attributes(sysFont, &record, sizeof record);
    EXPECT_STREQ("IPAexGothic", plugin.core->atomToString(record.fontName));
    EXPECT_EQ(plugin.sysFont->fontName(sysFont), record.fontName);
    // The platform name comes back in CP932, so the expected text is converted the same way.
    EXPECT_EQ(cp932("IPAexゴシック"), plugin.core->atomToString(record.platformName));
    for (unsigned char byte : record.hostDefined0) {
        EXPECT_EQ(0, byte);
    }
    // 56 is not the record's size, so it is refused with kBadRecordSize.
    EXPECT_EQ(errors::kBadRecordSize, hostErrorOf([&] { plugin.sysFont->attributes(sysFont, &record, 56); }));
    EXPECT_EQ(errors::kBadParameter, hostErrorOf([&] { plugin.sysFont->attributes(nullptr, &record, sizeof record); }));

    // The enumeration stops when the callback says so and otherwise lists every font once.
    FontSearch none = findSysFont(plugin, "NoSuchFont-Regular");
    EXPECT_EQ(nullptr, none.found);
    EXPECT_EQ(host.systemFonts().all().size(), static_cast<std::size_t>(none.visited));
}

TEST_F(Stamping, EditingRejectsBadInputWithItsCode) {
    hostsdk::Font font = plugin.editWrite->createFontFromSysFont(sysFont, 3);
    hostsdk::GraphicState state = graphicState(nullptr);
    hostsdk::FixedMatrix matrix{hostsdk::kFixedOne, 0, 0, hostsdk::kFixedOne, 0, 0};
    hostsdk::TextElement element = plugin.editWrite->createTextElement();
    // 200 is not the size of GraphicState, so the run is refused with kBadRecordSize.
    EXPECT_EQ(errors::kBadRecordSize, hostErrorOf([&] {
                  plugin.editWrite->addTextRun(element, "x", 1, font, &state, 200, nullptr, &matrix, nullptr);
              }));
    EXPECT_EQ(errors::kBadParameter, hostErrorOf([&] {
                  plugin.editWrite->addTextRun(element, "x", 1, nullptr, &state, sizeof state, nullptr, &matrix, nullptr);
              }));
    // Both addTextRun calls failed, so the element has no run 0 to move or measure.
    EXPECT_EQ(errors::kBadParameter, hostErrorOf([&] { plugin.editWrite->setTextRunMatrix(element, 0, &matrix); }));
    hostsdk::FixedRect box{};
    EXPECT_EQ(errors::kBadParameter, hostErrorOf([&] { plugin.editRead->textRunBoundingBox(element, 0, &box); }));
    // Only colour spaces the host knows can be created; DeviceCMYK is refused.
    EXPECT_EQ(errors::kUnknownColorSpace,
              hostErrorOf([&] { plugin.editWrite->createColorSpace(plugin.atom("DeviceCMYK")); }));
    EXPECT_EQ(errors::kBadParameter,
              hostErrorOf([&] { plugin.editWrite->insertElement(nullptr, hostsdk::kInsertAfterLast, element); }));

    hostsdk::Document document = plugin.open(path);
    hostsdk::Page page = plugin.model->acquirePage(document, 0);
    // The page's content was never acquired, so there is nothing to write.
    EXPECT_EQ(errors::kBadParameter, hostErrorOf([&] { plugin.content->writeContent(page, testing::testExtension()); }));
    EXPECT_EQ(errors::kBadParameter,
              hostErrorOf([&] { plugin.editWrite->embedFontNow(font, reinterpret_cast<hostsdk::CosDocument>(page)); }));
    plugin.model->releasePage(page);
    plugin.model->closeDocument(document);
    plugin.editWrite->releaseTextElement(element);
    plugin.editWrite->releaseFont(font);
}

// Characters a font lacks are stamped all the same (as its missing glyph) and recorded once
// per font over every page and document written, for the application's warning after the run.
TEST_F(Stamping, CharactersTheFontLacksAreRecordedOncePerFontAsTheyAreWritten) {
    // warnings is the exact list expected from takeMissingGlyphWarnings for the case; empty when
    // the font has every character.
    struct Case {
        const char* fontName;
        std::vector<std::string> pageTexts;  // pages 1 and 2 of the document, then of a copy of it
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"DejaVuSans", {"表紙 1", "表紙 2", "第3頁", "- 4 -"},
         {"フォント \"DejaVu Sans\" (DejaVuSans) には次の文字がありません: 表, 紙, 第, 頁 "
          "(スタンプではこれらの文字が空白か四角で表示されます)"}},
        {"IPAexGothic", {"表紙 1", "表紙 2", "第3頁", "- 4 -"}, {}},
        {"DejaVuSans", {"- 1 -", "- 2 -", "- 3 -", "- 4 -"}, {}},
    };
    // The copy is made once; both files are reset from the pristine bytes at the start of every
    // case so each case stamps unstamped files.
    const std::string copy = dir.file("copy.pdf");
    std::filesystem::copy_file(path, copy);
    const std::string pristine = engine::testing::readFileBytes(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fontName + std::string(": ") + c.pageTexts.front());
        engine::testing::writeFileBytes(path, pristine);
        engine::testing::writeFileBytes(copy, pristine);
        FontSearch search = findSysFont(plugin, c.fontName);
        ASSERT_NE(nullptr, search.found);
        hostsdk::Font font = plugin.editWrite->createFontFromSysFont(search.found, 3);
        // next runs through pageTexts across both files: the document gets texts 0 and 1, the copy
        // texts 2 and 3.
        std::size_t next = 0;
        for (const std::string& file : {path, copy}) {
            hostsdk::Document document = plugin.open(file);
            for (int index : {0, 1}) {
                stampPage(document, index, cp932(c.pageTexts[next++]), font, graphicState(nullptr), 72, 72);
            }
            plugin.editWrite->embedFontNow(font, plugin.model->cosDocument(document));
            plugin.model->saveDocument(document, hostsdk::kSaveFlagsNone, nullptr, nullptr, nullptr, nullptr);
            plugin.model->closeDocument(document);
        }
        plugin.editWrite->releaseFont(font);
        // DejaVuSans lacks 表, 紙, 第 and 頁; each is named once in first-seen order although 表紙
        // appears on two pages, and digits, spaces and dashes are not named.
        EXPECT_EQ(c.warnings, takeMissingGlyphWarnings(host));
        // Taking the warnings clears them, so a second take returns nothing.
        EXPECT_TRUE(takeMissingGlyphWarnings(host).empty()) << "taken once";
        // The stamp was made: its text extracts as written, lacking glyphs or not.
        EXPECT_NE(std::string::npos, engine::testing::pdfText(path, 1).find(c.pageTexts[0]));
        // Page 2 of the copy carries pageTexts[3], the last text written.
        EXPECT_NE(std::string::npos, engine::testing::pdfText(copy, 2).find(c.pageTexts[3]));
    }
}

TEST_F(Stamping, TextThatNeverReachesAPageRecordsNothing) {
    FontSearch dejavu = findSysFont(plugin, "DejaVuSans");
    ASSERT_NE(nullptr, dejavu.found);
    hostsdk::Font font = plugin.editWrite->createFontFromSysFont(dejavu.found, 3);
    hostsdk::GraphicState state = graphicState(nullptr);
    hostsdk::FixedMatrix matrix{hostsdk::kFixedOne, 0, 0, hostsdk::kFixedOne, 0, 0};
    hostsdk::TextElement element = plugin.editWrite->createTextElement();
    const std::string text = cp932("表紙");
    plugin.editWrite->addTextRun(element, text.data(), text.size(), font, &state, sizeof state, nullptr, &matrix,
                                 nullptr);
    hostsdk::FixedRect box{};
    // The run is built and measured but never inserted or written, which shows glyphs are only
    // recorded when text is written to a page.
    plugin.editRead->textRunBoundingBox(element, 0, &box);
    plugin.editWrite->releaseTextElement(element);
    plugin.editWrite->releaseFont(font);
    EXPECT_TRUE(host.missingGlyphs().empty());
}

TEST_F(Stamping, UnwrittenEditsOfAReleasedContentAreDropped) {
    hostsdk::Document document = plugin.open(path);
    hostsdk::Font font = plugin.editWrite->createFontFromSysFont(sysFont, 3);
    hostsdk::GraphicState state = graphicState(nullptr);
    hostsdk::FixedMatrix matrix{hostsdk::fixedFromInt(12), 0, 0, hostsdk::fixedFromInt(12), 72, 72};
    hostsdk::Page page = plugin.model->acquirePage(document, 0);
    hostsdk::PageContent content = plugin.content->acquireContent(page, testing::testExtension());
    // A second acquire of the same page's content returns the same object, so it is released twice
    // below.
    EXPECT_EQ(content, plugin.content->acquireContent(page, testing::testExtension()));
    hostsdk::TextElement element = plugin.editWrite->createTextElement();
    plugin.editWrite->addTextRun(element, "dropped", 7, font, &state, sizeof state, nullptr, &matrix, nullptr);
    plugin.editWrite->insertElement(content, hostsdk::kInsertAfterLast, element);
    plugin.editWrite->releaseTextElement(element);
    plugin.editWrite->releaseFont(font);
    // The content is released twice with no writeContent between, so the inserted run is thrown
    // away.
    plugin.content->releaseContent(page, testing::testExtension());
    plugin.content->releaseContent(page, testing::testExtension());
    // Dropping the content also freed the text element and the last reference to the font.
    EXPECT_EQ(0u, host.objects().textElements.size());
    EXPECT_EQ(0u, host.objects().fonts.size());
    plugin.model->releasePage(page);
    plugin.model->saveDocument(document, hostsdk::kSaveFlagsNone, nullptr, nullptr, nullptr, nullptr);
    plugin.model->closeDocument(document);
    // The saved file carries no trace of the dropped run.
    EXPECT_EQ(std::string::npos, engine::testing::pdfText(path, 1).find("dropped"));
}


// The host records the text of every stamp as it reaches a page, by document file and page, with
// the document's page count: the command line's log and progress line are made of it.
TEST_F(Stamping, TheHostRecordsTheTextOfEachStampAsItReachesAPage) {
    hostsdk::Document document = plugin.open(path);
    hostsdk::Font font = plugin.editWrite->createFontFromSysFont(sysFont, 3);
    hostsdk::GraphicState state = graphicState(nullptr);
    std::vector<std::string> heard;
    // The listener hears each stamp as it is written, with the document's page count, the page
    // index and the text in UTF-8 although the run was given CP932 bytes.
    host.stampedTexts().onStamp([&](const StampedDocument& stamped, const StampedText& stamp) {
        heard.push_back(std::to_string(stamped.pageCount) + ":" + std::to_string(stamp.pageIndex) + ":" + stamp.text);
    });
    stampPage(document, 1, cp932("- 2 / 2 - 報告書"), font, state, 250, 40);
    stampPage(document, 0, cp932("- 1 / 2 - 報告書"), font, state, 250, 40);
    stampPage(document, 0, "Draft", font, state, 72, 72);
    plugin.model->closeDocument(document);
    plugin.editWrite->releaseFont(font);

    // Stamps are heard in the order written, page 1 before page 0, with the page count 2 each
    // time.
    EXPECT_EQ(heard, (std::vector<std::string>{"2:1:- 2 / 2 - 報告書", "2:0:- 1 / 2 - 報告書", "2:0:Draft"}));
    const StampedDocument* stamped = host.stampedTexts().find(path);
    ASSERT_NE(nullptr, stamped);
    // Two stamps went to page 0 and one to page 1, so two distinct pages were stamped.
    EXPECT_EQ(2, stamped->pagesStamped());
    // stamps keeps call order: the first stamp written is front, the last is back.
    EXPECT_EQ("- 2 / 2 - 報告書", stamped->stamps.front().text);
    EXPECT_EQ("Draft", stamped->stamps.back().text);
    EXPECT_EQ(1u, host.stampedTexts().documents().size());
}

// In a dry run the host writes no document: a save in place and a copy (a backup) are checked and
// recorded, the file keeps every byte and the copy does not appear; a copy into a folder that does
// not exist fails as the real save would, and is recorded as not saved.
TEST_F(Stamping, ADryRunChecksAndRecordsSavesButWritesNothing) {
    // The flag is set before opening so every save of this document is rehearsed only.
    host.config().dryRun = true;
    const std::string original = engine::testing::readFileBytes(path);
    hostsdk::Document document = plugin.open(path);
    hostsdk::Font font = plugin.editWrite->createFontFromSysFont(sysFont, 3);
    stampPage(document, 0, "Page 1", font, graphicState(nullptr), 72, 72);
    // Builds a copy-only save to target, as a backup is made, without rebinding the document.
    const auto copyTo = [&](const std::string& target) {
        hostsdk::SaveParams params{};
        params.size = sizeof params;
        params.newPath = plugin.path(target);
        params.fileSystem = plugin.core->defaultFileSystem();
        params.copyOnly = hostsdk::kTrue;
        plugin.model->saveWithParams(document, &params);
    };
    copyTo(dir.file("backup.pdf"));
    plugin.model->saveDocument(document, hostsdk::kSaveFlagsNone, nullptr, nullptr, nullptr, nullptr);
    // The folder "missing" does not exist, so this copy fails even in a dry run.
    EXPECT_NE(errors::kNone, hostErrorOf([&] { copyTo(dir.file("missing/copy.pdf")); }));
    plugin.model->closeDocument(document);
    plugin.editWrite->releaseFont(font);

    EXPECT_EQ(original, engine::testing::readFileBytes(path));
    EXPECT_FALSE(std::filesystem::exists(dir.file("backup.pdf")));
    const std::vector<SaveRecord>& saves = host.saves();
    // Three records follow call order: the backup copy, the in-place save and the failed copy.
    ASSERT_EQ(3u, saves.size());
    EXPECT_EQ(dir.file("backup.pdf"), saves[0].path);
    // copyOf names the source file for a copy and stays empty for an in-place save.
    EXPECT_EQ(path, saves[0].copyOf);
    EXPECT_EQ(path, saves[1].path);
    EXPECT_TRUE(saves[1].copyOf.empty());
    for (int i : {0, 1}) {
        // Both successful saves are marked saved and rehearsed, which tells them apart from saves
        // that really wrote.
        EXPECT_TRUE(saves[i].saved && saves[i].rehearsed) << i;
    }
    EXPECT_FALSE(saves[2].saved);
    EXPECT_NE(std::string::npos, saves[2].error.find("保存先のフォルダがありません")) << saves[2].error;
}

}  // namespace
}  // namespace hostapp::tables
