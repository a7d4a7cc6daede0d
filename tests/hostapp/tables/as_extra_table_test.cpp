/*
 * Checks the ASExtra table's Text objects and path helpers, together with the Core calls that make
 * and release paths. Texts are set from bytes in the host's code page or in UTF-8 and read back as
 * UTF-8 through PluginView::takeText, which also releases them. The tests therefore end by
 * checking that no text or memory block is left. Paths are made from strings, from a folder and a
 * name, or from an open document's file, and each is released before the next check.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "hostapp/engine/support/pdf_fixtures.h"
#include "hostapp/tables/support/host_tables.h"
#include "tables/host.h"

namespace hostapp::tables {
namespace {

using engine::testing::TempDir;
using testing::cp932;
using testing::hostErrorOf;
using testing::PluginView;
namespace errors = hostsdk::errors;

class ASExtraTable : public ::testing::Test {
protected:
    Host host;
    PluginView plugin = PluginView::request();
};

TEST_F(ASExtraTable, TextObjectsHoldUnicodeFromEitherEncoding) {
    // The host's own encoding is code page 932; setTextFromBytes also accepts 65001, UTF-8.
    EXPECT_EQ(932, plugin.extra->hostEncoding());
    struct Case {
        std::string bytes;
        hostsdk::TextEncoding encoding;
        std::string utf8;
    };
    for (const Case& c : {Case{cp932("ソ表能 ～ ﾊﾞｯｸｱｯﾌﾟ"), 932, "ソ表能 ～ ﾊﾞｯｸｱｯﾌﾟ"},
                          Case{"report.pdf", 932, "report.pdf"},
                          Case{"\x81", 932, "・"},  // a lead byte cut off: the replacement character
                          Case{"報告書 ①", 65001, "報告書 ①"},
                          Case{"", 65001, ""}}) {
        hostsdk::Text text = plugin.extra->createText();
        plugin.extra->setTextFromBytes(text, c.bytes.c_str(), c.encoding);
        // takeText releases each text, so after the loop neither texts nor memory blocks remain.
        EXPECT_EQ(c.utf8, plugin.takeText(text));
    }
    EXPECT_EQ(0u, host.objects().texts.size());
    EXPECT_EQ(0u, host.memory().allocatedBlocks());

    hostsdk::Text text = plugin.extra->createText();
    // Any other encoding, and null bytes, are refused with kBadParameter.
    EXPECT_EQ(errors::kBadParameter, hostErrorOf([&] { plugin.extra->setTextFromBytes(text, "x", 1252); }));
    EXPECT_EQ(errors::kBadParameter, hostErrorOf([&] { plugin.extra->setTextFromBytes(text, nullptr, 932); }));
    plugin.extra->destroyText(text);
    // Destroying a text twice or destroying null is tolerated, but a destroyed text can no longer
    // be read.
    plugin.extra->destroyText(text);
    plugin.extra->destroyText(nullptr);
    EXPECT_EQ(errors::kBadParameter, hostErrorOf([&] { plugin.extra->textUtf16Copy(text); }));
}

TEST_F(ASExtraTable, PathNamesGiveTheFileNameAndTheWholePath) {
    struct Case {
        std::string path;
        std::string fileName;
    };
    for (const Case& c : {Case{"/docs/report.pdf", "report.pdf"}, Case{"/文書/報告書.pdf", "報告書.pdf"},
                          Case{"report.pdf", "report.pdf"}, Case{"/docs/", ""}}) {
        hostsdk::Path path = plugin.path(c.path);
        // The file name is the last component, empty when the path ends in a slash; the display
        // path is the string as given, relative ones staying relative.
        EXPECT_EQ(c.fileName, plugin.takeText(plugin.extra->fileNameOfPath(nullptr, path))) << c.path;
        EXPECT_EQ(c.path, plugin.takeText(plugin.extra->displayPath(plugin.core->defaultFileSystem(), path)));
        plugin.core->releasePath(nullptr, path);
    }
    EXPECT_EQ(0u, host.objects().paths.size());

    hostsdk::Path folder = plugin.path("/docs");
    std::string name = "report.pdf";
    // A C-string path made relative to a folder joins the two: "/docs" and "report.pdf" give
    // "/docs/report.pdf".
    hostsdk::Path relative = plugin.core->makePath(nullptr, plugin.atom(hostsdk::kPathKindCString), name.c_str(), folder);
    EXPECT_EQ("/docs/report.pdf", plugin.takeText(plugin.extra->displayPath(nullptr, relative)));
    plugin.core->releasePath(nullptr, relative);
    plugin.core->releasePath(nullptr, folder);

    hostsdk::Atom cstring = plugin.atom(hostsdk::kPathKindCString);
    // Null or empty strings and an unknown path kind raise kBadPath; a file system the host did
    // not make raises kBadParameter.
    EXPECT_EQ(errors::kBadPath, hostErrorOf([&] { plugin.core->makePath(nullptr, cstring, nullptr, nullptr); }));
    EXPECT_EQ(errors::kBadPath, hostErrorOf([&] { plugin.core->makePath(nullptr, cstring, "", nullptr); }));
    EXPECT_EQ(errors::kBadPath, hostErrorOf([&] { plugin.core->makePath(nullptr, plugin.atom("DIPath"), "/a", nullptr); }));
    EXPECT_EQ(errors::kBadParameter, hostErrorOf([&] {
                  plugin.core->makePath(reinterpret_cast<hostsdk::FileSystem>(&host), cstring, "/a", nullptr);
              }));
    EXPECT_EQ(errors::kBadPath, hostErrorOf([&] { plugin.extra->displayPath(nullptr, nullptr); }));
}

TEST_F(ASExtraTable, ADocumentsFileNamesItsAbsolutePathInTheHostEncoding) {
    TempDir dir;
    std::string folder = dir.file("報告");
    std::filesystem::create_directory(folder);
    testing::writeOnePagePdf(folder + "/第1回 報告書.pdf");
    std::string previous = std::filesystem::current_path();
    // The current folder is changed only around the open; the later checks show the path was made
    // absolute, with "./" dropped, when the document was opened.
    std::filesystem::current_path(dir.path());
    hostsdk::Document document = plugin.open("報告/./第1回 報告書.pdf");
    std::filesystem::current_path(previous);

    hostsdk::File file = plugin.model->documentFile(document);
    EXPECT_EQ(plugin.core->defaultFileSystem(), plugin.core->fileFileSystem(file));
    hostsdk::Path path = plugin.core->acquireFilePath(file);
    EXPECT_EQ("第1回 報告書.pdf", plugin.takeText(plugin.extra->fileNameOfPath(nullptr, path)));
    EXPECT_EQ(folder + "/第1回 報告書.pdf", plugin.takeText(plugin.extra->displayPath(nullptr, path)));
    plugin.core->releasePath(nullptr, path);
    plugin.model->closeDocument(document);
    // Once the document is closed its file handle no longer refers to anything the host knows.
    EXPECT_EQ(errors::kBadParameter, hostErrorOf([&] { plugin.core->acquireFilePath(file); }));
}

}  // namespace
}  // namespace hostapp::tables
