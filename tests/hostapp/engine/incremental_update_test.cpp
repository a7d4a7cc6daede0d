// Saves in place that append an incremental update: what they append, the revisions they keep,
// what a failure or a cut-off write leaves, and the files that are rewritten whole instead.
#include "engine/incremental_update.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "engine/document.h"
#include "engine/engine_error.h"
#include "engine/page.h"
#include "engine/page_drawing.h"
#include "hostapp/engine/support/pdf_fixtures.h"
#include "support/pdf/raw_pdf.h"

namespace hostapp::engine {
namespace {

using testing::TempDir;

constexpr Rect kA4{0, 0, 595, 842};

// Two pages showing "original one" and "original two", Helvetica as /F1 on the page tree.
void writeTwoPages(const std::string& path) {
    testing::FixtureDocument layout;
    layout.inheritedMediaBox = kA4;
    layout.pages = {{testing::showTextContent("original one"), {}, {}}, {testing::showTextContent("original two"), {}, {}}};
    testing::writeFixture(path, layout);
}

// Draws `text` on the first page, `y` points from the bottom, and notes the page as changed, as a
// stamp does.
void stampFirstPage(Document& document, const std::string& text, int y = 40) {
    QPDFPageObjectHelper page = document.page(0).object();
    drawAboveContent(document.pdf(), page, "BT /F1 12 Tf 1 0 0 1 72 " + std::to_string(y) + " Tm (" + text + ") Tj ET\n",
                     document.stampStreams());
    document.noteChanged(page.getObjectHandle());
}

void runTool(const std::string& commandLine) { ASSERT_EQ(0, testing::runTool(commandLine).exitCode) << commandLine; }

ino_t inodeOf(const std::string& path) { return win::sys::fileVersionOf(path)->inode; }

// The file as its first `length` bytes, written beside it.
std::string revisionFile(const TempDir& dir, const std::string& bytes, std::size_t length, const std::string& name) {
    const std::string path = dir.file(name);
    testing::writeFileBytes(path, bytes.substr(0, length));
    return path;
}

// Every version of the file an independent reader accepts, draws and reads the texts of.
void expectReadable(const std::string& path, const std::vector<std::string>& present,
                    const std::vector<std::string>& absent = {}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(0, testing::qpdfCheck(path).exitCode) << testing::qpdfCheck(path).output;
    const std::string text = testing::pdfText(path, 1);
    for (const std::string& expected : present) EXPECT_NE(std::string::npos, text.find(expected)) << expected << "\n" << text;
    for (const std::string& unexpected : absent) EXPECT_EQ(std::string::npos, text.find(unexpected)) << unexpected;
    EXPECT_NE(std::string::npos, testing::pdfText(path, 2).find("original two"));
    EXPECT_FALSE(testing::renderedArea(path, 1, {0, 0, 595, 842}).empty());
}

struct Layout {
    const char* name;
    std::string qpdfOptions;  // how qpdf rewrites the fixture first, empty for as written
    bool xrefStream;          // its last section is a cross-reference stream
};

const std::vector<Layout> kLayouts = {
    {"cross-reference table", "", false},
    {"object streams", "--object-streams=generate", true},
};

std::string layoutFile(const TempDir& dir, const Layout& layout) {
    const std::string path = dir.file(std::string(layout.name) + ".pdf");
    writeTwoPages(path);
    if (!layout.qpdfOptions.empty()) {
        runTool("qpdf " + layout.qpdfOptions + " --replace-input " + testing::shellQuote(path));
    }
    return path;
}

TEST(IncrementalUpdate, AppendsOnlyWhatChangedAndKeepsEveryEarlierRevision) {
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        TempDir dir;
        const std::string path = layoutFile(dir, layout);
        const std::string original = testing::readFileBytes(path);
        const ino_t inode = inodeOf(path);

        auto document = Document::open(path);
        stampFirstPage(*document, "FIRST STAMP");
        EXPECT_EQ("", document->whyFullRewrite());
        document->saveInPlace();
        EXPECT_FALSE(document->modified());
        const std::string once = testing::readFileBytes(path);
        ASSERT_GT(once.size(), original.size());
        EXPECT_TRUE(once.compare(0, original.size(), original) == 0) << "the old bytes stay in front";
        EXPECT_EQ(inode, inodeOf(path)) << "appended in place";
        const std::string appended = once.substr(original.size());
        EXPECT_EQ(layout.xrefStream, appended.find("/Type /XRef") != std::string::npos);
        EXPECT_EQ(!layout.xrefStream, appended.find("\nxref\n") != std::string::npos);
        EXPECT_NE(std::string::npos, appended.find("/Prev ")) << appended.substr(appended.size() - 300);
        EXPECT_EQ(std::string::npos, appended.find("original two")) << "an unchanged page is not written again";
        expectReadable(path, {"original one", "FIRST STAMP"});

        // The same document saved in place once more, then opened anew and saved a third time.
        stampFirstPage(*document, "SECOND STAMP", 80);
        EXPECT_EQ("", document->whyFullRewrite());
        document->saveInPlace();
        document.reset();
        document = Document::open(path);
        stampFirstPage(*document, "THIRD STAMP", 120);
        EXPECT_EQ("", document->whyFullRewrite());
        document->saveInPlace();
        const std::string thrice = testing::readFileBytes(path);
        EXPECT_EQ(inode, inodeOf(path));
        expectReadable(path, {"original one", "FIRST STAMP", "SECOND STAMP", "THIRD STAMP"});
        // Each earlier revision is still in the file, whole.
        EXPECT_TRUE(thrice.compare(0, once.size(), once) == 0);
        expectReadable(revisionFile(dir, thrice, once.size(), "first.pdf"), {"original one", "FIRST STAMP"},
                       {"SECOND STAMP"});
    }
}

// Where the stamp draws from: fonts and the saves in front are new objects, found by their numbers.
TEST(IncrementalUpdate, WritesNewObjectsOfEveryKindAndKeepsTheTrailersKeys) {
    TempDir dir;
    const std::string path = dir.file("two.pdf");
    writeTwoPages(path);
    runTool("qpdf --object-streams=generate --replace-input " + testing::shellQuote(path));
    QPDF before;
    before.processFile(path.c_str());
    const std::string root = before.getTrailer().getKey("/Root").unparse();
    const std::string id = before.getTrailer().getKey("/ID").unparse();

    auto document = Document::open(path);
    QPDFObjectHandle courier = document->pdf().makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>"));
    for (int index : {0, 1}) {
        QPDFPageObjectHelper page = document->page(index).object();
        const std::string font = addFontResource(page, courier);
        drawAboveContent(document->pdf(), page,
                         "BT " + font + " 12 Tf 72 40 Td (COURIER " + std::to_string(index) + ") Tj ET\n",
                         document->stampStreams());
        document->noteChanged(page.getObjectHandle());
    }
    document->saveInPlace();
    document.reset();

    QPDF after;
    after.processFile(path.c_str());
    EXPECT_EQ(root, after.getTrailer().getKey("/Root").unparse());
    EXPECT_EQ(id, after.getTrailer().getKey("/ID").unparse());
    EXPECT_TRUE(after.getTrailer().getKey("/Prev").isInteger());
    EXPECT_GT(after.getTrailer().getKey("/Size").getIntValue(), before.getTrailer().getKey("/Size").getIntValue());
    EXPECT_EQ(0, testing::qpdfCheck(path).exitCode);
    EXPECT_NE(std::string::npos, testing::pdfText(path, 1).find("COURIER 0"));
    EXPECT_NE(std::string::npos, testing::pdfText(path, 2).find("COURIER 1"));
    // Both pages share the one stream of saves in front of their content.
    const auto firstStream = [&](std::size_t index) {
        QPDFObjectHandle page = after.getAllPages().at(index);
        return page.getKey("/Contents").getArrayItem(0).getObjGen();
    };
    EXPECT_EQ(firstStream(0), firstStream(1));
}

// A write, a sync or the commit that fails leaves the file byte for byte as it was; the document
// keeps its changes and saves them once the disk lets it.
TEST(IncrementalUpdate, AFailureAtAnyStepLeavesTheFileAsItWas) {
    using win::sys::SaveStep;
    struct Fault {
        SaveStep step;
        int failingCall;
        int error;
        EngineErrorCode expected;
    };
    const Fault faults[] = {
        {SaveStep::Verify, 1, EIO, EngineErrorCode::WriteFailed},  {SaveStep::Write, 1, ENOSPC, EngineErrorCode::DiskFull},
        {SaveStep::Write, 2, ENOSPC, EngineErrorCode::DiskFull},   {SaveStep::Sync, 1, EIO, EngineErrorCode::WriteFailed},
        {SaveStep::Commit, 1, ENOSPC, EngineErrorCode::DiskFull},  {SaveStep::Sync, 2, EIO, EngineErrorCode::WriteFailed},
    };
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        TempDir dir;
        const std::string path = layoutFile(dir, layout);
        const std::string original = testing::readFileBytes(path);
        auto document = Document::open(path);
        stampFirstPage(*document, "STAMPED");
        for (const Fault& fault : faults) {
            SCOPED_TRACE(static_cast<int>(fault.step) * 10 + fault.failingCall);
            int calls = 0;
            win::sys::setSaveFaultHook([&](SaveStep step, const std::string&) {
                return step == fault.step && ++calls == fault.failingCall ? fault.error : 0;
            });
            try {
                document->saveInPlace();
                ADD_FAILURE() << "saved despite the failure";
            } catch (const EngineError& error) {
                EXPECT_EQ(fault.expected, error.code()) << error.what();
            }
            win::sys::setSaveFaultHook({});
            EXPECT_TRUE(testing::readFileBytes(path) == original);
            EXPECT_TRUE(document->modified());
        }
        document->saveInPlace();
        expectReadable(path, {"original one", "STAMPED"});
        EXPECT_EQ(testing::pdfText(path, 1).find("STAMPED"), testing::pdfText(path, 1).rfind("STAMPED")) << "once";
    }
}

// A process killed during an update leaves the old bytes in front and, before the commit, a tail
// that names the old cross-reference section again: every reader sees the earlier revision, and
// the next save builds on it.
TEST(IncrementalUpdate, AnUpdateCutOffBeforeItsCommitLeavesTheEarlierRevision) {
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        TempDir dir;
        const std::string path = layoutFile(dir, layout);
        const std::string original = testing::readFileBytes(path);
        std::string beforeCommit;
        {
            auto document = Document::open(path);
            stampFirstPage(*document, "LOST STAMP");
            document->setBeforeReplaceHook([&](const std::string&, const std::string&) {
                beforeCommit = testing::readFileBytes(path);
            });
            document->saveInPlace();
        }
        ASSERT_GT(beforeCommit.size(), original.size());
        ASSERT_TRUE(beforeCommit.compare(0, original.size(), original) == 0);
        // Killed after the tail was placed and before the body was written, or with all of it written.
        std::string hole = beforeCommit;
        const std::size_t tail = hole.rfind("startxref");
        std::fill(hole.begin() + static_cast<std::ptrdiff_t>(original.size()), hole.begin() + static_cast<std::ptrdiff_t>(tail), '\0');
        for (const auto& [name, bytes] : {std::pair{"hole.pdf", hole}, std::pair{"body.pdf", beforeCommit}}) {
            const std::string killed = revisionFile(dir, bytes, bytes.size(), name);
            expectReadable(killed, {"original one"}, {"LOST STAMP"});
            auto document = Document::open(killed);
            stampFirstPage(*document, "NEXT STAMP", 80);
            EXPECT_EQ("", document->whyFullRewrite());
            document->saveInPlace();
            expectReadable(killed, {"original one", "NEXT STAMP"}, {"LOST STAMP"});
        }
    }
}

// A file with an xref table and an xref stream for the same revision, made byte by byte.
std::string hybridPdf() {
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 595 842] >>",
        "<< /Type /Page /Parent 2 0 R /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        testsupport::rawStream(testing::showTextContent("original one")),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    std::string pdf = "%PDF-1.5\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t streamAt = pdf.size();
    std::string entry = {'\x01', static_cast<char>(streamAt >> 8), static_cast<char>(streamAt & 0xFF), '\0'};
    pdf += "6 0 obj\n<< /Type /XRef /Size 7 /W [1 2 1] /Index [6 1] /Length 4 >>\nstream\n" + entry + "\nendstream\nendobj\n";
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 6\n0000000000 65535 f \n";
    char line[32];
    for (std::size_t offset : offsets) {
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size 7 /Root 1 0 R /XRefStm " + std::to_string(streamAt) + " >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

// Files an update would not be sound for are rewritten whole, as before: the save still works.
TEST(IncrementalUpdate, FilesAnUpdateDoesNotSuitAreRewrittenWhole) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        std::function<void(Document&)> change;
        std::string reason;
    };
    const auto stamp = [](Document& document) { stampFirstPage(document, "STAMPED"); };
    const auto withQpdf = [](const std::string& options) {
        return [options](const std::string& path) {
            writeTwoPages(path);
            runTool("qpdf " + options + " --replace-input " + testing::shellQuote(path));
        };
    };
    const std::vector<Case> cases = {
        {"encrypted", withQpdf("--encrypt '' owner 256 --"), stamp, "encrypted"},
        {"linearized", withQpdf("--linearize"), stamp, "linearized"},
        {"repaired by the reader",
         [](const std::string& path) {
             writeTwoPages(path);
             std::string bytes = testing::readFileBytes(path);
             bytes.replace(bytes.rfind("startxref"), 9, "startxreg");
             testing::writeFileBytes(path, bytes);
         },
         stamp, "the reader repaired the file"},
        {"bytes after the end of file",
         [](const std::string& path) {
             writeTwoPages(path);
             testing::writeFileBytes(path, testing::readFileBytes(path) + "trailing bytes of another program\n");
         },
         stamp, "no clean trailer at the end"},
        {"hybrid cross-reference", [](const std::string& path) { testing::writeFileBytes(path, hybridPdf()); }, stamp,
         "hybrid cross-reference"},
        {"change not noted object by object", writeTwoPages,
         [](Document& document) {
             stampFirstPage(document, "STAMPED");
             document.markModified();
         },
         "changes not noted object by object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("doc.pdf");
        c.make(path);
        const ino_t inode = inodeOf(path);
        auto document = Document::open(path);
        c.change(*document);
        EXPECT_EQ(c.reason, document->whyFullRewrite());
        document->saveInPlace();
        document.reset();
        EXPECT_NE(inode, inodeOf(path)) << "a new file replaced the old one";
        EXPECT_EQ(0, testing::qpdfCheck(path).exitCode);
        EXPECT_NE(std::string::npos, testing::pdfText(path, 1).find("STAMPED"));
    }
}

}  // namespace
}  // namespace hostapp::engine
