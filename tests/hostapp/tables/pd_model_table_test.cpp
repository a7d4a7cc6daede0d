/*
 * Tests the host's document-model table as a plug-in reaches it through PluginView: page counts,
 * inherited boxes and rotations, counted page handles, open failures with their codes and texts,
 * modify permission, saving as a copy or to a new path, injected errors and the host's active
 * view. Each test gets a fresh temporary folder, a three-page fixture written in SetUp, a Host and
 * a PluginView. After closing or releasing, tests check `host.objects()` to see that the host's
 * document, page and path tables hold nothing left over. hostErrorOf runs a lambda and returns the
 * host error it raised, or kNone.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "hostapp/engine/support/pdf_fixtures.h"
#include "hostapp/tables/support/host_tables.h"
#include "tables/host.h"

namespace hostapp::tables {
namespace {

using engine::Rect;
using engine::testing::FixtureEncryption;
using engine::testing::FixtureDocument;
using engine::testing::TempDir;
using testing::cp932;
using testing::hostErrorOf;
using testing::PluginView;
namespace errors = hostsdk::errors;

// A4 in points, used as the media box every page inherits unless it sets its own.
constexpr Rect kA4{0, 0, 595, 842};

// Page 0 takes the inherited A4 box and rotation 90; page 1 sets a landscape box and rotation 0;
// page 2 keeps the inherited box and sets rotation 270. Empty braces leave a value unset, so
// inheritance decides it.
FixtureDocument threePages() {
    FixtureDocument layout;
    layout.inheritedMediaBox = kA4;
    layout.inheritedRotate = 90;
    layout.pages = {{engine::testing::showTextContent("first"), {}, {}},
                  {engine::testing::showTextContent("second"), Rect{0, 0, 842, 595}, 0},
                  {engine::testing::showTextContent("third"), {}, 270}};
    return layout;
}

// Members are built in declaration order, so PluginView::request() runs with the Host already
// constructed, and dir exists before SetUp asks it for a file name.
class PDModelTable : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.file("three.pdf");
        engine::testing::writeFixture(path, threePages());
    }

    TempDir dir;
    std::string path;
    Host host;
    PluginView plugin = PluginView::request();
};

TEST_F(PDModelTable, PagesGiveInheritedBoxesAndRotationsTopAboveBottom) {
    hostsdk::Document document = plugin.open(path);
    EXPECT_EQ(3, plugin.model->pageCount(document));
    struct Expected {
        hostsdk::FixedRect box;
        std::int16_t rotation;
    };
    // Pages 0 and 2 share the inherited A4 box with rotations 90 and 270, and page 1 its own
    // landscape box with rotation 0: with 0, 842, 595, 0 against 0, 595, 842, 0 the two boxes swap
    // their second and third fields.
    const Expected expected[] = {
        {{0, hostsdk::fixedFromInt(842), hostsdk::fixedFromInt(595), 0}, 90},
        {{0, hostsdk::fixedFromInt(595), hostsdk::fixedFromInt(842), 0}, 0},
        {{0, hostsdk::fixedFromInt(842), hostsdk::fixedFromInt(595), 0}, 270},
    };
    for (int index = 0; index < 3; ++index) {
        hostsdk::Page page = plugin.model->acquirePage(document, index);
        hostsdk::FixedRect box{};
        plugin.model->mediaBox(page, &box);
        EXPECT_EQ(expected[index].box.left, box.left) << index;
        EXPECT_EQ(expected[index].box.top, box.top) << index;
        EXPECT_EQ(expected[index].box.right, box.right) << index;
        EXPECT_EQ(expected[index].box.bottom, box.bottom) << index;
        EXPECT_EQ(expected[index].rotation, plugin.model->rotation(page)) << index;
        // Every acquire is paired with a release, so the page table ends up empty before the
        // document closes.
        plugin.model->releasePage(page);
    }
    // Valid indexes are 0 to 2, so -1, 3 and 1000 each fail without handing back a page.
    for (int index : {-1, 3, 1000}) {
        EXPECT_EQ(errors::kPageOutOfRange, hostErrorOf([&] { plugin.model->acquirePage(document, index); })) << index;
    }
    plugin.model->closeDocument(document);
    // Closing removes the document from the host table, and a later call with its stale handle
    // reports kBadParameter.
    EXPECT_EQ(0u, host.objects().documents.size());
    EXPECT_EQ(errors::kBadParameter, hostErrorOf([&] { plugin.model->pageCount(document); }));
}

TEST_F(PDModelTable, PagesAreCountedPerIndexAndGoWithTheirDocument) {
    hostsdk::Document document = plugin.open(path);
    hostsdk::Page first = plugin.model->acquirePage(document, 1);
    // A second acquire of the same index returns the same handle and raises its count to two, so
    // it takes two releases to free it.
    EXPECT_EQ(first, plugin.model->acquirePage(document, 1));
    plugin.model->releasePage(first);
    EXPECT_EQ(0, plugin.model->rotation(first));  // still held once
    plugin.model->releasePage(first);
    // After the second release the handle is gone, and using it reports kBadParameter.
    EXPECT_EQ(errors::kBadParameter, hostErrorOf([&] { plugin.model->rotation(first); }));
    plugin.model->releasePage(first);  // stale: ignored
    plugin.model->releasePage(nullptr);

    hostsdk::Page held = plugin.model->acquirePage(document, 0);
    // Each notification raises the document's contentsChangedCount in the host table by one.
    plugin.model->notifyContentsChanged(held);
    EXPECT_EQ(1, host.objects().documents.require(document).contentsChangedCount);
    plugin.model->closeDocument(document);
    // Closing the document also frees a page still held from it, so the held handle turns stale.
    EXPECT_EQ(errors::kBadParameter, hostErrorOf([&] { plugin.model->rotation(held); }));
}

TEST_F(PDModelTable, OpeningReportsEachFailureWithItsCodeAndText) {
    std::string locked = dir.file("locked.pdf");
    // The non-empty user password means the file cannot be opened without it.
    engine::testing::writeFixture(locked, threePages(), FixtureEncryption{"user", "owner", true});
    std::string damaged = dir.file("damaged.pdf");
    // The PDF header is followed by no valid structure, so the failure is kNotPdf rather than a
    // file-system error.
    engine::testing::writeFileBytes(damaged, "%PDF-1.4\nthis is no PDF at all\n");
    struct Case {
        std::string path;
        hostsdk::ErrorCode code;
        const char* text;
    };
    for (const Case& c : {Case{locked, errors::kPasswordRequired, "パスワードで保護された文書は開けません。"},
                          Case{damaged, errors::kNotPdf, "PDFファイルが壊れているため開けません。"},
                          Case{dir.file("missing.pdf"), errors::kFileNotFound, "ファイルが見つかりません。"},
                          Case{dir.path(), errors::kFileOpen, "ファイルを開けません。"}}) {
        SCOPED_TRACE(c.path);
        hostsdk::ErrorCode code = hostErrorOf([&] { plugin.open(c.path); });
        EXPECT_EQ(c.code, code);
        char buffer[hostsdk::kErrorTextBufferSize];
        // errorText fills the buffer with the code's text in CP932, so the expected Japanese text
        // is converted the same way before comparing.
        EXPECT_EQ(cp932(c.text), plugin.core->errorText(code, buffer, sizeof buffer));
    }
    // A failed open leaves no document or path object in the host tables.
    EXPECT_EQ(0u, host.objects().documents.size());
    EXPECT_EQ(0u, host.objects().paths.size());
    EXPECT_EQ(errors::kBadPath,
              hostErrorOf([&] { plugin.model->openDocument(nullptr, nullptr, nullptr, hostsdk::kFalse); }));
}

TEST_F(PDModelTable, PermissionToModifyFollowsTheDocumentsSecurity) {
    std::string secured = dir.file("secured.pdf");
    // An empty user password lets the file open without one; the third field alone decides whether
    // modifying is permitted.
    engine::testing::writeFixture(secured, threePages(), FixtureEncryption{"", "owner", false});
    std::string permissive = dir.file("permissive.pdf");
    engine::testing::writeFixture(permissive, threePages(), FixtureEncryption{"", "owner", true});
    struct Case {
        std::string path;
        bool granted;
    };
    // The unencrypted fixture and the permissive file grant modify; only the secured file refuses
    // it.
    for (const Case& c : {Case{path, true}, Case{permissive, true}, Case{secured, false}}) {
        hostsdk::Document document = plugin.open(c.path);
        std::int16_t answer = plugin.model->permissionRequest(document, hostsdk::kPermObjectDocument,
                                                              hostsdk::kPermOperationModify, nullptr);
        EXPECT_EQ(c.granted, answer == hostsdk::kPermGranted) << c.path;
        plugin.model->closeDocument(document);
    }
}

TEST_F(PDModelTable, SaveWithParamsCopyKeepsTheDocumentBoundToItsOwnFile) {
    hostsdk::Document document = plugin.open(path);
    // The non-ASCII name with a space checks that the path survives conversion to a host path and
    // back.
    std::string copy = dir.file("バックアップ ～ three.pdf");
    hostsdk::SaveParams params{};
    params.size = sizeof params;
    params.newPath = plugin.path(copy);
    params.fileSystem = plugin.core->defaultFileSystem();
    params.copyOnly = hostsdk::kTrue;
    plugin.model->saveWithParams(document, &params);
    // The plug-in owns the path it made, so it releases it after the save.
    plugin.core->releasePath(params.fileSystem, params.newPath);

    EXPECT_EQ(0, engine::testing::qpdfCheck(copy).exitCode);
    // copyOnly writes the copy without rebinding: the document's file still displays as the
    // original path.
    hostsdk::Path bound = plugin.core->acquireFilePath(plugin.model->documentFile(document));
    EXPECT_EQ(path, plugin.takeText(plugin.extra->displayPath(nullptr, bound)));
    plugin.core->releasePath(nullptr, bound);

    // A later save in place writes the document's own file, not the copy.
    auto copyBytes = engine::testing::readFileBytes(copy);
    // Bytes of the copy are taken first so the in-place save can be shown to leave them untouched.
    plugin.model->saveDocument(document, hostsdk::kSaveFlagsNone, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(copyBytes, engine::testing::readFileBytes(copy));
    EXPECT_EQ(0, engine::testing::qpdfCheck(path).exitCode);

    params.size = 60;
    // 60 is not the size of SaveParams, so the host refuses the record with kBadRecordSize.
    EXPECT_EQ(errors::kBadRecordSize, hostErrorOf([&] { plugin.model->saveWithParams(document, &params); }));
    plugin.model->closeDocument(document);
}

TEST_F(PDModelTable, SaveAsBindsTheDocumentToTheNewFile) {
    hostsdk::Document document = plugin.open(path);
    std::string other = dir.file("other.pdf");
    hostsdk::Path target = plugin.path(other);
    // A target path, unlike copyOnly, binds the document to the new file, and it still reads its
    // three pages there.
    plugin.model->saveDocument(document, hostsdk::kSaveFlagsNone, target, nullptr, nullptr, nullptr);
    plugin.core->releasePath(nullptr, target);
    hostsdk::Path bound = plugin.core->acquireFilePath(plugin.model->documentFile(document));
    EXPECT_EQ(other, plugin.takeText(plugin.extra->displayPath(nullptr, bound)));
    plugin.core->releasePath(nullptr, bound);
    EXPECT_EQ(3, plugin.model->pageCount(document));
    plugin.model->closeDocument(document);
}

TEST_F(PDModelTable, AnInjectedErrorIsRaisedAtTheChosenCallOnly) {
    // Each entry names the call, which call of it fails (counting only calls for the given page
    // index when one is set), and the error; here the first pageCount and the second acquire of
    // page 1 fail.
    host.config().injectedErrors = {{"acquirePage", 2, 1, errors::kFileOpen}, {"pageCount", 1, {}, errors::kOutOfMemory}};
    hostsdk::Document document = plugin.open(path);
    EXPECT_EQ(errors::kOutOfMemory, hostErrorOf([&] { plugin.model->pageCount(document); }));
    EXPECT_EQ(3, plugin.model->pageCount(document));

    // Acquiring pages 0 and 2 does not advance the count for page 1, so its first acquire here
    // succeeds and the next one fails.
    plugin.model->releasePage(plugin.model->acquirePage(document, 0));  // other pages do not count
    plugin.model->releasePage(plugin.model->acquirePage(document, 1));
    plugin.model->releasePage(plugin.model->acquirePage(document, 2));
    EXPECT_EQ(errors::kFileOpen, hostErrorOf([&] { plugin.model->acquirePage(document, 1); }));
    // The third acquire of page 1 succeeds again, and the failed one left no page behind, so the
    // table ends up empty.
    plugin.model->releasePage(plugin.model->acquirePage(document, 1));
    EXPECT_EQ(0u, host.objects().pages.size());

    // A repeated error keeps failing the save from its second call on; the file stays as it was.
    host.config().injectedErrors = {{"saveDocument", 2, {}, errors::kFileWrite, true}};
    auto saveInPlace = [&] {
        plugin.model->saveDocument(document, hostsdk::kSaveFlagsNone, nullptr, nullptr, nullptr, nullptr);
    };
    EXPECT_EQ(errors::kNone, hostErrorOf(saveInPlace));
    // Bytes are read after the first, successful save, so the comparison shows the failing saves
    // changed nothing.
    std::string before = engine::testing::readFileBytes(path);
    EXPECT_EQ(errors::kFileWrite, hostErrorOf(saveInPlace));
    EXPECT_EQ(errors::kFileWrite, hostErrorOf(saveInPlace));
    EXPECT_EQ(before, engine::testing::readFileBytes(path));
    plugin.model->closeDocument(document);
}

TEST_F(PDModelTable, TheActiveViewsDocumentBelongsToTheHost) {
    EXPECT_EQ(nullptr, plugin.view->activeDocView());
    host.documents().openActiveDocument(path);
    hostsdk::DocView view = plugin.view->activeDocView();
    ASSERT_NE(nullptr, view);
    hostsdk::Document document = plugin.view->docViewDocument(view);
    EXPECT_EQ(3, plugin.model->pageCount(document));
    // The active view's document is the host's, so the plug-in may read it but closing it is
    // refused.
    EXPECT_EQ(errors::kBadParameter, hostErrorOf([&] { plugin.model->closeDocument(document); }));
    host.documents().closeActiveDocument();
    EXPECT_EQ(nullptr, plugin.view->activeDocView());
    // Closing the active document through the host empties the document table and leaves no active
    // view.
    EXPECT_EQ(0u, host.objects().documents.size());
}

}  // namespace
}  // namespace hostapp::tables
