/*
 * Tests Document and Page against real files that the fixture helpers write into a temporary
 * folder. The tests cover opening, page lookup, media box and rotation read through the page tree,
 * the error code raised for each kind of failure, and saving. Saves come in three forms:
 * saveInPlace re-reads the file, so older Page handles become closed; saveInPlaceAndClose closes
 * the document whether it succeeds or fails; and saveCopy writes elsewhere and leaves the document
 * bound to its own path. Results are checked with qpdfCheck, the extracted page text, file bytes,
 * permission bits and the folder's listing.
 */
#include "engine/document.h"

#include <climits>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/engine_error.h"
#include "engine/page.h"
#include "hostapp/engine/support/pdf_fixtures.h"

namespace hostapp::engine {
namespace {

using testing::FixturePage;
using testing::FixtureDocument;
using testing::TempDir;

// An A4 page in PDF points.
constexpr Rect kA4{0, 0, 595, 842};

// Expects `action` to raise an EngineError with `code`.
template <typename Action>
void expectEngineError(EngineErrorCode code, Action&& action) {
    try {
        action();
        ADD_FAILURE() << "no error raised, expected " << engineErrorCodeName(code);
    } catch (const EngineError& error) {
        EXPECT_EQ(code, error.code()) << error.what();
    }
}

// Two pages whose only content shows a line of text. Neither page gives its own box or rotation,
// so both take kA4 from the tree.
FixtureDocument twoPages() {
    FixtureDocument layout;
    layout.inheritedMediaBox = kA4;
    layout.pages = {{testing::showTextContent("first page"), {}, {}}, {testing::showTextContent("second page"), {}, {}}};
    return layout;
}

// A change any document can take: one more content stream on the first page.
void changeFirstPage(Document& document, const std::string& operators) {
    // Adding a stream does not by itself mark the document; markModified records the change so
    // that modified() reports it.
    QPDFPageObjectHelper page = document.page(0).object();
    page.addPageContents(QPDFObjectHandle::newStream(&document.pdf(), operators), false);
    document.markModified();
}

// Sorted, so a listing compares equal to an expected vector whatever order the directory gives;
// used to show a save leaves no extra file behind.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Document, OpensPagesAndRejectsIndicesOutsideTheDocument) {
    TempDir dir;
    std::string path = dir.file("two.pdf");
    testing::writeFixture(path, twoPages());

    auto document = Document::open(path);
    EXPECT_EQ(path, document->path());
    EXPECT_EQ(2, document->pageCount());
    EXPECT_EQ(1, document->page(1).index());
    EXPECT_FALSE(document->modified());
    // Both sides of the valid range 0 to 1 and both extremes of int raise PageOutOfRange, so no
    // index wraps or is clamped.
    for (int index : {-1, 2, INT_MAX, INT_MIN}) {
        expectEngineError(EngineErrorCode::PageOutOfRange, [&] { document->page(index); });
    }
}

// One page tree to write, with the media box and rotation its first page must report.
struct BoxCase {
    const char* name;
    FixtureDocument layout;
    Rect mediaBox;
    int rotation;
};

TEST(Document, ReadsMediaBoxAndRotationThroughThePageTree) {
    const Rect away{100, 200, 695, 1042};
    // Each layout gives the page's content, own box and own rotation, then the box and rotation
    // above it and whether the page sits under a nested node. Rotation comes back as 0 to 270: -90
    // gives 270, 450 gives 90 and -720 gives 0, while 45 falls back to 0. Reversed corners are put
    // in order, and with no box anywhere the page reports 612 by 792.
    std::vector<BoxCase> cases = {
        {"own values", {{{"", kA4, 90}}, {}, {}, false}, kA4, 90},
        {"inherited from the root", {{{"", {}, {}}}, away, 180, false}, away, 180},
        {"inherited through a nested node", {{{"", {}, {}}}, away, 270, true}, away, 270},
        {"own value beats inherited", {{{"", kA4, 0}}, away, 90, true}, kA4, 0},
        {"reversed corners", {{{"", Rect{612, 792, 0, 0}, {}}}, {}, {}, false}, Rect{0, 0, 612, 792}, 0},
        {"negative rotation", {{{"", kA4, -90}}, {}, {}, false}, kA4, 270},
        {"rotation beyond a turn", {{{"", kA4, 450}}, {}, {}, false}, kA4, 90},
        {"rotation of whole turns", {{{"", kA4, -720}}, {}, {}, false}, kA4, 0},
        {"rotation not a multiple of 90", {{{"", kA4, 45}}, {}, {}, false}, kA4, 0},
        {"no media box anywhere", {{{"", {}, {}}}, {}, {}, false}, Rect{0, 0, 612, 792}, 0},
    };
    TempDir dir;
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One path is reused, and each case overwrites the file before it is opened.
        std::string path = dir.file("box.pdf");
        testing::writeFixture(path, c.layout);
        auto document = Document::open(path);
        Page page = document->page(0);
        EXPECT_EQ(c.mediaBox, page.mediaBox());
        EXPECT_EQ(c.rotation, page.rotation());
    }
}

TEST(Document, OpenFailsWithAnEngineErrorOnFilesItCannotRead) {
    TempDir dir;
    // A missing file and a folder both fail with CannotOpen.
    expectEngineError(EngineErrorCode::CannotOpen, [&] { Document::open(dir.file("missing.pdf")); });
    expectEngineError(EngineErrorCode::CannotOpen, [&] { Document::open(dir.path()); });

    // A fixed seed makes the 4096 bytes the same on every run; each byte is taken from bits 16 and
    // up of the seed after a step.
    std::string random;
    unsigned seed = 12345;
    for (int i = 0; i < 4096; ++i) {
        seed = seed * 1103515245 + 12345;
        random += static_cast<char>(seed >> 16);
    }
    std::string valid = dir.file("valid.pdf");
    testing::writeFixture(valid, twoPages());
    // The bytes of a valid two-page file, cut to shorter lengths below.
    std::string pdf = testing::readFileBytes(valid);
    struct Bad {
        const char* name;
        std::string bytes;
    };
    // Files that hold no readable PDF raise DamagedFile rather than CannotOpen. The cases are an
    // empty file, random bytes, a bare header, and a header before random bytes.
    for (const Bad& bad : std::vector<Bad>{{"empty", ""},
                                           {"random bytes", random},
                                           {"header only", "%PDF-1.7\n"},
                                           {"header and garbage", "%PDF-1.4\n" + random}}) {
        SCOPED_TRACE(bad.name);
        std::string path = dir.file("bad.pdf");
        testing::writeFileBytes(path, bad.bytes);
        expectEngineError(EngineErrorCode::DamagedFile, [&] { Document::open(path); });
    }
    // A truncated file either is repaired (the library reconstructs what it can) or fails cleanly.
    for (std::size_t length : {pdf.size() / 4, pdf.size() / 2, pdf.size() - 20}) {
        SCOPED_TRACE(length);
        std::string path = dir.file("truncated.pdf");
        testing::writeFileBytes(path, pdf.substr(0, length));
        // Opening may succeed, in which case every page's media box must read without error, or it
        // may fail with DamagedFile; any other exception fails the test.
        try {
            auto document = Document::open(path);
            for (int i = 0; i < document->pageCount(); ++i) {
                document->page(i).mediaBox();
            }
        } catch (const EngineError& error) {
            EXPECT_EQ(EngineErrorCode::DamagedFile, error.code()) << error.what();
        }
    }
}

// FixtureEncryption gives the user password, the owner password and whether modifying is allowed.
// A non-empty user password stops opening with NeedsPassword. With an empty one the file opens and
// mayModify follows the permission, and an unencrypted file may be modified.
TEST(Document, EncryptionDecidesOpeningAndPermissionToModify) {
    TempDir dir;
    std::string locked = dir.file("locked.pdf");
    testing::writeFixture(locked, twoPages(), testing::FixtureEncryption{"user", "owner", true});
    expectEngineError(EngineErrorCode::NeedsPassword, [&] { Document::open(locked); });

    std::string secured = dir.file("secured.pdf");
    testing::writeFixture(secured, twoPages(), testing::FixtureEncryption{"", "owner", false});
    EXPECT_FALSE(Document::open(secured)->mayModify());

    std::string permissive = dir.file("permissive.pdf");
    testing::writeFixture(permissive, twoPages(), testing::FixtureEncryption{"", "owner", true});
    EXPECT_TRUE(Document::open(permissive)->mayModify());

    std::string plain = dir.file("plain.pdf");
    testing::writeFixture(plain, twoPages());
    EXPECT_TRUE(Document::open(plain)->mayModify());
}

TEST(Document, SaveInPlaceRereadsTheNewFileSoItCanBeChangedAndSavedAgain) {
    TempDir dir;
    std::string path = dir.file("doc.pdf");
    testing::writeFixture(path, twoPages());
    // Mode 0640 is set beforehand so that the save can be shown to keep the file's permission
    // bits.
    ASSERT_EQ(0, ::chmod(path.c_str(), 0640));
    auto document = Document::open(path);
    Page before = document->page(0);

    changeFirstPage(*document, "BT /F1 12 Tf 72 100 Td (first save) Tj ET\n");
    document->saveInPlace();
    EXPECT_FALSE(document->modified());
    EXPECT_EQ(2, document->pageCount());
    // The save re-read the file, so a Page taken before it belongs to a closed reading state and
    // raises DocumentClosed.
    expectEngineError(EngineErrorCode::DocumentClosed, [&] { before.mediaBox(); });

    // A second change after the re-read shows that the new reading state takes changes and saves
    // again; the text then holds the original line and both additions.
    changeFirstPage(*document, "BT /F1 12 Tf 72 140 Td (second save) Tj ET\n");
    document->saveInPlace();

    EXPECT_EQ(0, testing::qpdfCheck(path).exitCode) << testing::qpdfCheck(path).output;
    std::string text = testing::pdfText(path, 1);
    EXPECT_NE(std::string::npos, text.find("first page"));
    EXPECT_NE(std::string::npos, text.find("first save"));
    EXPECT_NE(std::string::npos, text.find("second save"));
    struct stat info {};
    ASSERT_EQ(0, ::stat(path.c_str(), &info));
    EXPECT_EQ(0640u, info.st_mode & 07777u);
    // Only doc.pdf remains, so no temporary file is left beside it.
    EXPECT_EQ(std::vector<std::string>{"doc.pdf"}, filesIn(dir.path()));
}

TEST(Document, SaveOfAnEncryptedDocumentKeepsItsSecurityAndRereads) {
    TempDir dir;
    std::string path = dir.file("secured.pdf");
    testing::writeFixture(path, twoPages(), testing::FixtureEncryption{"", "owner", false});
    auto document = Document::open(path);
    changeFirstPage(*document, "BT /F1 12 Tf 72 100 Td (saved) Tj ET\n");
    document->saveInPlace();
    // The document is still not modifiable after the save and re-read, so the save kept the
    // encryption and its permissions.
    EXPECT_FALSE(document->mayModify());
    EXPECT_EQ(0, testing::qpdfCheck(path).exitCode) << testing::qpdfCheck(path).output;
    EXPECT_NE(std::string::npos, testing::pdfText(path, 1).find("saved"));
}

// The last save of a run, appended or rewritten whole (an encrypted file), or failing, closes the
// document; what was saved is in the file.
TEST(Document, SaveInPlaceAndCloseWritesTheChangesAndClosesTheDocument) {
    struct Case {
        const char* name;
        bool encrypted;
        bool failing;
    };
    // In the appended case the file is plain, in the rewritten case it is encrypted, which
    // whyFullRewrite explains, and in the failing case the file is made read-only before the save.
    for (const Case& c : {Case{"appended", false, false}, Case{"rewritten", true, false}, Case{"failing", false, true}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string path = dir.file("doc.pdf");
        if (c.encrypted) {
            testing::writeFixture(path, twoPages(), testing::FixtureEncryption{"", "owner", true});
        } else {
            testing::writeFixture(path, twoPages());
        }
        const std::string original = testing::readFileBytes(path);
        auto document = Document::open(path);
        // Changed object by object, so that a plain file gets an appended update.
        QPDFPageObjectHelper page = document->page(0).object();
        page.addPageContents(QPDFObjectHandle::newStream(&document->pdf(), "BT /F1 12 Tf 72 100 Td (last save) Tj ET\n"),
                             false);
        // noteChanged records the one changed page object, so a plain file can take an appended
        // update; an encrypted one still reports a reason for a full rewrite.
        document->noteChanged(page.getObjectHandle());
        EXPECT_EQ(c.encrypted, !document->whyFullRewrite().empty());
        if (c.failing) {
            // Mode 0440 makes the file read-only, so the save raises ReadOnlyFile and the bytes
            // stay exactly as they were.
            ASSERT_EQ(0, ::chmod(path.c_str(), 0440));
            expectEngineError(EngineErrorCode::ReadOnlyFile, [&] { document->saveInPlaceAndClose(); });
            EXPECT_EQ(original, testing::readFileBytes(path));
        } else {
            document->saveInPlaceAndClose();
            EXPECT_EQ(0, testing::qpdfCheck(path).exitCode) << testing::qpdfCheck(path).output;
            EXPECT_NE(std::string::npos, testing::pdfText(path, 1).find("last save"));
        }
        // Every case, the failing one included, ends with the document closed and later use
        // refused.
        EXPECT_FALSE(document->isOpen());
        expectEngineError(EngineErrorCode::DocumentClosed, [&] { document->pageCount(); });
    }
}

TEST(Document, FailedSaveInPlaceLeavesTheFileAsItWasAndKeepsTheChanges) {
    TempDir dir;
    std::string path = dir.file("doc.pdf");
    testing::writeFixture(path, twoPages());
    const std::string original = testing::readFileBytes(path);
    auto document = Document::open(path);
    changeFirstPage(*document, "BT /F1 12 Tf 72 100 Td (kept change) Tj ET\n");

    // The hook runs before the new file replaces the old one; throwing from it makes the save fail
    // with WriteFailed.
    document->setBeforeReplaceHook([](const std::string&, const std::string&) {
        throw std::runtime_error("disk pulled out");
    });
    expectEngineError(EngineErrorCode::WriteFailed, [&] { document->saveInPlace(); });
    // The failed save leaves the original bytes, no leftover file and the change still pending.
    EXPECT_EQ(original, testing::readFileBytes(path));
    EXPECT_EQ(std::vector<std::string>{"doc.pdf"}, filesIn(dir.path()));
    EXPECT_TRUE(document->modified());

    // Clearing the hook lets the same pending change be saved.
    document->setBeforeReplaceHook(nullptr);
    document->saveInPlace();
    EXPECT_NE(std::string::npos, testing::pdfText(path, 1).find("kept change"));
}

TEST(Document, SaveWhereNoFileCanBeCreatedFailsAndKeepsTheDocumentUsable) {
    TempDir dir;
    std::string folder = dir.file("gone");
    std::filesystem::create_directory(folder);
    std::string path = folder + "/doc.pdf";
    testing::writeFixture(path, twoPages());
    auto document = Document::open(path);
    changeFirstPage(*document, "0 0 m 10 10 l S\n");
    std::filesystem::remove_all(folder);  // the open file stays readable, but nothing can be written beside it

    // Both saves need to create a file in the removed folder and raise MissingFolder. Neither
    // re-creates the folder, and the document stays readable and can still be copied elsewhere.
    expectEngineError(EngineErrorCode::MissingFolder, [&] { document->saveInPlace(); });
    expectEngineError(EngineErrorCode::MissingFolder, [&] { document->saveCopy(folder + "/copy.pdf"); });
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(2, document->pageCount());
    std::string elsewhere = dir.file("elsewhere.pdf");
    document->saveCopy(elsewhere);
    EXPECT_EQ(0, testing::qpdfCheck(elsewhere).exitCode) << testing::qpdfCheck(elsewhere).output;
}

TEST(Document, SaveCopyLeavesTheDocumentBoundToItsOwnFile) {
    TempDir dir;
    std::string path = dir.file("doc.pdf");
    std::string copy = dir.file("copy.pdf");
    testing::writeFixture(path, twoPages());
    const std::string original = testing::readFileBytes(path);
    auto document = Document::open(path);

    // saveCopy writes the change to the copy only: the document keeps its path, stays modified,
    // and its own file keeps its old bytes.
    changeFirstPage(*document, "BT /F1 12 Tf 72 100 Td (in the copy) Tj ET\n");
    document->saveCopy(copy);
    EXPECT_EQ(path, document->path());
    EXPECT_TRUE(document->modified());
    EXPECT_EQ(original, testing::readFileBytes(path));
    EXPECT_EQ(0, testing::qpdfCheck(copy).exitCode) << testing::qpdfCheck(copy).output;
    EXPECT_NE(std::string::npos, testing::pdfText(copy, 1).find("in the copy"));

    // A later save in place changes only the original; the copy's bytes are compared before and
    // after.
    const std::string copyBytes = testing::readFileBytes(copy);
    changeFirstPage(*document, "BT /F1 12 Tf 72 140 Td (only the original) Tj ET\n");
    document->saveInPlace();
    EXPECT_EQ(copyBytes, testing::readFileBytes(copy));
    EXPECT_NE(std::string::npos, testing::pdfText(path, 1).find("only the original"));
}

TEST(Document, SaveCopyOntoItsOwnFileDoesNotCorruptIt) {
    TempDir dir;
    std::string path = dir.file("doc.pdf");
    testing::writeFixture(path, twoPages());
    auto document = Document::open(path);
    changeFirstPage(*document, "BT /F1 12 Tf 72 100 Td (same file) Tj ET\n");
    // The path names the document's own file through /./. The file must still pass qpdfCheck and
    // hold the change, and the document must stay readable.
    document->saveCopy(dir.path() + "/./doc.pdf");
    EXPECT_EQ(0, testing::qpdfCheck(path).exitCode) << testing::qpdfCheck(path).output;
    EXPECT_NE(std::string::npos, testing::pdfText(path, 1).find("same file"));
    EXPECT_EQ(2, document->pageCount());
}

TEST(Document, SaveThroughASymbolicLinkKeepsTheLink) {
    TempDir dir;
    std::string target = dir.file("target.pdf");
    std::string link = dir.file("link.pdf");
    testing::writeFixture(target, twoPages());
    // The document is opened through the link, so the save must write the target and leave the
    // link a link.
    ASSERT_EQ(0, ::symlink(target.c_str(), link.c_str()));
    auto document = Document::open(link);
    changeFirstPage(*document, "BT /F1 12 Tf 72 100 Td (through the link) Tj ET\n");
    document->saveInPlace();
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_NE(std::string::npos, testing::pdfText(target, 1).find("through the link"));
}

TEST(Document, ClosingReleasesTheReadingStateOnceAndRefusesLaterUse) {
    TempDir dir;
    std::string path = dir.file("doc.pdf");
    testing::writeFixture(path, twoPages());
    auto document = Document::open(path);
    int released = 0;
    QPDF* seen = nullptr;
    // The callback counts its calls and notes which QPDF it was handed.
    document->onRelease(&released, [&](QPDF& pdf) {
        ++released;
        seen = &pdf;
    });
    QPDF* first = &document->pdf();
    Page page = document->page(0);

    // Saving in place re-reads the file, so the first reading state is released once, with the
    // same QPDF that pdf() returned.
    document->saveInPlace();
    EXPECT_EQ(1, released);
    EXPECT_EQ(first, seen);

    // Closing twice releases nothing more, because the callback belonged to the first reading
    // state, and the second close raises no error.
    document->close();
    document->close();
    EXPECT_EQ(1, released) << "callbacks are per reading state: register again after a save";
    EXPECT_FALSE(document->isOpen());
    // After closing, calls on the document and on the older Page handle all raise DocumentClosed.
    expectEngineError(EngineErrorCode::DocumentClosed, [&] { document->pageCount(); });
    expectEngineError(EngineErrorCode::DocumentClosed, [&] { document->saveInPlace(); });
    expectEngineError(EngineErrorCode::DocumentClosed, [&] { page.rotation(); });
}

}  // namespace
}  // namespace hostapp::engine
