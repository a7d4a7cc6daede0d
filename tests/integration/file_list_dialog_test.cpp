// The file list dialog driven by a scripted user on folders of real PDF files, opened through the
// real host.
#include "dialogs/file_list_dialog.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/file_list_handler.h"
#include "dialogs/file_list_ids.h"
#include "dialogs/page_numbering_dialog.h"
#include "dialogs/resource_ids.h"
#include "host/quillmark_pi_app.h"
#include "integration/support/dialog_rig.h"
#include "win/sys/cp932.h"
#include "win/ui/backend.h"
#include "win/ui/scripted/scripted_backend.h"

namespace quillmark {
namespace {

namespace fs = std::filesystem;
using win::ui::Dialog;
using Kind = win::ui::TranscriptEntry::Kind;

// Paths are held as the dialog shows them (code page 932) and converted for the file system here.
std::string onDisk(const std::string& cp932Path) { return win::sys::cp932ToUtf8(cp932Path); }

// "icon: text" of a message box, in UTF-8 as the transcript has it; `cp932Text` as the plug-in writes it.
std::string warning(const std::string& cp932Text) { return "warning: " + win::sys::cp932ToUtf8(cp932Text); }

struct Row {
    std::string path, pages, sizeKB;
    friend bool operator==(const Row&, const Row&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Row& row) {
        return out << onDisk(row.path) << " | " << row.pages << " | " << row.sizeKB;
    }
};

std::vector<Row> rowsOf(const Dialog& dialog) {
    const win::ui::ListView& list = dialog.listView(kIdcFiles);
    std::vector<Row> rows;
    for (int r = 0; r < list.itemCount(); ++r) rows.push_back({list.itemText(r, 0), list.itemText(r, 1), list.itemText(r, 2)});
    return rows;
}

std::vector<std::string> pathsOf(const std::vector<Row>& rows) {
    std::vector<std::string> paths;
    for (const Row& row : rows) paths.push_back(row.path);
    return paths;
}

std::vector<std::string> listedPaths() {
    std::vector<std::string> paths;
    for (const FileListEntry& entry : validEntries(theApp().fileList)) paths.push_back(entry.path);
    return paths;
}

// Every file below `folder` in the order the file system lists them, a subfolder's files where the
// subfolder is met; then only those of `wanted`, in that order.
std::vector<std::string> inListingOrder(const std::string& folder, const std::set<std::string>& wanted) {
    std::vector<std::string> all;
    std::function<void(const std::string&)> walk = [&](const std::string& at) {
        for (const fs::directory_entry& entry : fs::directory_iterator(onDisk(at))) {
            const std::string path = at + "/" + win::sys::utf8ToCp932(entry.path().filename().string());
            if (entry.is_directory()) walk(path);
            else all.push_back(path);
        }
    };
    walk(folder);
    std::vector<std::string> ordered;
    for (const std::string& path : all) {
        if (wanted.count(path)) ordered.push_back(path);
    }
    EXPECT_EQ(ordered.size(), wanted.size()) << "every wanted file lies below the folder";
    return ordered;
}

void expectEnabled(const Dialog& d, const std::vector<int>& on, const std::vector<int>& off) {
    for (int id : on) EXPECT_TRUE(d.isItemEnabled(id)) << id << " enabled";
    for (int id : off) EXPECT_FALSE(d.isItemEnabled(id)) << id << " disabled";
}

const std::vector<int> kAdding{kIdcAddFiles, kIdcAddFolder, kIdcIncludeSubfolders};
const std::vector<int> kRowButtons{kIdcMoveUp, kIdcMoveDown, kIdcDeleteFiles, kIdcPreviewFile};

class FileListDialogTest : public testing::DialogRig {
protected:
    FileListDialogTest() {
        theApp().nameReplacementTable.needsRebuild = false;
        currentDocument_ = pdf("doc/report.pdf", 3);
        theApp().currentDocumentPath = currentDocument_;
        ui.nameWindow(rig.tables().mainWindow, "main window");
    }

    // The path (code page 932) of `relative` inside the temporary folder.
    std::string path(const std::string& relative) const { return root_ + "/" + relative; }

    // A PDF of blank pages at `relative`; answers its path.
    std::string pdf(const std::string& relative, int pages = 1) {
        const std::string at = path(relative);
        fs::create_directories(fs::path(onDisk(at)).parent_path());
        testing::writePdf(onDisk(at), std::vector<testing::FixturePage>(static_cast<std::size_t>(pages)));
        return at;
    }

    // A PDF of one page padded after its end to exactly `bytes` bytes.
    std::string pdfOfSize(const std::string& relative, std::uintmax_t bytes) {
        const std::string at = pdf(relative);
        const std::uintmax_t size = fs::file_size(onDisk(at));
        EXPECT_LT(size + 2, bytes) << "a blank page is small enough to pad";
        std::ofstream(onDisk(at), std::ios::app) << '%' << std::string(bytes - size - 2, ' ') << '\n';
        EXPECT_EQ(fs::file_size(onDisk(at)), bytes);
        return at;
    }

    // A PDF that opens without a password but whose security forbids changes, or, with a user
    // password, one that does not open at all.
    std::string securedPdf(const std::string& relative, const std::string& userPassword = "") {
        const std::string plain = pdf(relative + ".plain");
        const std::string at = path(relative);
        const testing::ToolResult made = testing::runTool("qpdf --encrypt " + testing::shellQuote(userPassword) +
                                                          " owner 256 --modify=none -- " + testing::shellQuote(onDisk(plain)) +
                                                          " " + testing::shellQuote(onDisk(at)));
        EXPECT_EQ(made.exitCode, 0) << made.output;
        fs::remove(onDisk(plain));
        return at;
    }

    std::string textFile(const std::string& relative, const std::string& text) {
        const std::string at = path(relative);
        fs::create_directories(fs::path(onDisk(at)).parent_path());
        std::ofstream(onDisk(at)) << text;
        return at;
    }

    // Fills FileList with entries of these paths (the files need not exist: the dialog only shows them).
    static void storeFileList(const std::vector<std::string>& paths) {
        std::vector<FileListEntry> entries;
        for (std::size_t i = 0; i < paths.size(); ++i) entries.push_back({paths[i], std::to_string(i + 1), std::to_string(i)});
        replaceEntries(theApp().fileList, entries);
    }

    // Paths of `count` listed files that nobody opens.
    std::vector<std::string> storedPaths(int count) const {
        std::vector<std::string> paths;
        for (int i = 0; i < count; ++i) paths.push_back(path("stored/" + std::to_string(i) + ".pdf"));
        return paths;
    }

    // Opens the file list dialog and lets the script act on it; every step must be possible.
    int run(bool serial, const std::function<void(win::ui::Script&, CBatesNumberingDialog&)>& steps) {
        CBatesNumberingDialog dialog(serial);
        steps(ui.script().in(kIddFileList), dialog);
        const int result = dialog.doModal(rig.tables().mainWindow);
        EXPECT_TRUE(ui.failures().empty()) << ui.transcript().text();
        ui.script().clear();
        return result;
    }

    // The message boxes shown since the last call, as "icon: text" in UTF-8.
    std::vector<std::string> messages() {
        const auto boxes = messageBoxes();
        std::vector<std::string> shown;
        for (std::size_t i = messagesSeen_; i < boxes.size(); ++i) shown.push_back(boxes[i].icon + ": " + boxes[i].text);
        messagesSeen_ = boxes.size();
        return shown;
    }

    std::size_t openDocuments() { return rig.host().objects().documents.size(); }

    std::string root_ = win::sys::utf8ToCp932(dir.path());
    std::string currentDocument_;  // the host's document, as the dialog shows it

private:
    std::size_t messagesSeen_ = 0;
};

TEST_F(FileListDialogTest, OpensFromButtonThreeForSerialOrBatchNumberingWithoutTheHostsDocument) {
    const std::string other = path("other.pdf");
    storeFileList({other, currentDocument_});
    hostsdk::Document document = rig.open(onDisk(currentDocument_));
    std::string numberingCaption;
    {
        CPageNumberingDialog numbering(document);
        win::ui::Script& script = ui.script();
        script.in(kIddPageNumbering).click(kIdcMultiFile).click(kIdcFileList);
        script.in(kIddFileList).inspect([&](Dialog& d) {
            EXPECT_EQ(d.windowText(), "通し番号");
            EXPECT_TRUE(d.isItemVisible(kIdcSerialOrderNote));
            EXPECT_EQ(d.focusId(), kIdcFileListOk);
            // The host's document is not shown; the other entry shows its stored texts.
            EXPECT_EQ(rowsOf(d), (std::vector<Row>{{other, "1", "0"}}));
            EXPECT_TRUE(d.listView(kIdcFiles).selectedItems().empty());
            expectEnabled(d, kAdding, kRowButtons);
            const win::ui::ListView& list = d.listView(kIdcFiles);
            ASSERT_EQ(list.columnCount(), 3);
            EXPECT_EQ(list.column(0).heading, "ファイル名");
            EXPECT_EQ(list.column(1).alignment, win::ui::ColumnAlignment::Right);
            EXPECT_EQ(list.column(2).width, 70);
            EXPECT_EQ(list.extendedStyle(), win::ui::kListGridLines | win::ui::kListFullRowSelect);
            EXPECT_FALSE(list.singleSelection());
        }).click(kIdcFileListCancel);
        script.in(kIddPageNumbering).click(kIdcBatch).click(kIdcFileList);
        script.in(kIddFileList).inspect([&](Dialog& d) {
            EXPECT_EQ(d.windowText(), "一括ナンバリング");
            EXPECT_FALSE(d.isItemVisible(kIdcSerialOrderNote));
        }).click(kIdcFileListOk);
        script.in(kIddPageNumbering).click(kIdcClose);
        numbering.doModal(rig.tables().mainWindow);
        numberingCaption = "\"" + win::sys::cp932ToUtf8(numbering.windowText()) + "\"";
    }
    rig.close(document);
    EXPECT_TRUE(ui.failures().empty()) << ui.transcript().text();
    const auto opened = ui.transcript().entriesOf(Kind::DialogOpened);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[1].owner, numberingCaption) << "the file list dialog is owned by the page numbering dialog";
    // OK dropped the host's document from the list.
    EXPECT_EQ(listedPaths(), std::vector<std::string>{other});
    EXPECT_TRUE(theApp().nameReplacementTable.needsRebuild);
}

TEST_F(FileListDialogTest, AddsChosenFilesWithPageCountsAndSizesInKiB) {
    const std::string three = pdf("in/three.pdf", 3);
    const std::string small = pdfOfSize("in/small.pdf", 1023);
    const std::string kib = pdfOfSize("in/kib.pdf", 1024);
    const std::string japanese = pdf("in/報告書.pdf", 2);  // a two-byte name as code page 932
    const std::string missing = path("in/gone.pdf");
    const std::string threeKB = std::to_string(fs::file_size(onDisk(three)) / 1024);

    const int result = run(true, [&](win::ui::Script& script, CBatesNumberingDialog& d) {
        script.click(kIdcAddFiles)
            .answerFiles({three, small, kib, japanese, three, currentDocument_, missing})
            .inspect([&](Dialog&) {
                EXPECT_EQ(rowsOf(d), (std::vector<Row>{{three, "3", threeKB}, {small, "1", "0"}, {kib, "1", "1"},
                                                       {japanese, "2", "0"}}));
                EXPECT_EQ(messages(), (std::vector<std::string>{warning("report.pdf ファイル名が同じです。\n追加できません。"),
                                                                warning("gone.pdf ファイル読込エラーです。\n追加できません。")}));
                EXPECT_EQ(theApp().lastAddFolder, path("in"));
            })
            // The second chooser starts in the folder of the first choice.
            .click(kIdcAddFiles).cancelChooser()
            .click(kIdcFileListOk);
    });
    EXPECT_EQ(result, win::ui::kIdOk);
    ASSERT_EQ(ui.openRequests.size(), 2u);
    const win::ui::FileOpenRequest& first = ui.openRequests[0];
    EXPECT_EQ(first.title, "ファイルを選択");
    EXPECT_EQ(first.filter, "(*.pdf)|*.pdf||");
    EXPECT_EQ(first.defaultExtension, "pdf");
    EXPECT_TRUE(first.multipleSelection && first.mustExist && first.hideReadOnly);
    EXPECT_EQ(first.initialFolder, path("Documents/")) << "the documents folder, then a separator";
    EXPECT_EQ(ui.openRequests[1].initialFolder, path("in"));

    // OK: the rows become the file list, the replacement names are built afresh, no file stays open.
    const auto& entries = validEntries(theApp().fileList);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[3].path, japanese);
    EXPECT_EQ(entries[3].pageCount, "2");
    EXPECT_EQ(entries[1].sizeKB, "0");
    EXPECT_TRUE(theApp().nameReplacementTable.needsRebuild);
    EXPECT_EQ(openDocuments(), 0u);
    EXPECT_EQ(rig.heldObjects(), "pages=0 contents=0 textElements=0 fonts=0 callbacks=0 paths=0 texts=0 memory=0");
}

TEST_F(FileListDialogTest, PathsCompareByteForByteLetterCaseIncluded) {
    const std::string lower = pdf("case/one.pdf");
    const std::string upper = path("case/ONE.pdf");  // the same file under another spelling
    fs::create_symlink("one.pdf", onDisk(upper));
    const std::string documentUpper = path("doc/Report.pdf");
    fs::create_symlink("report.pdf", onDisk(documentUpper));

    run(true, [&](win::ui::Script& script, CBatesNumberingDialog& d) {
        script.click(kIdcAddFiles).answerFiles({lower, upper, lower, documentUpper})
            .click(kIdcAddFiles).answerFiles({upper})
            .inspect([&](Dialog&) {
                EXPECT_EQ(pathsOf(rowsOf(d)), (std::vector<std::string>{lower, upper, documentUpper}));
                EXPECT_TRUE(messages().empty()) << "a path listed already is passed over without a word";
            });
    });
}

TEST_F(FileListDialogTest, RefusesSecuredUnreadableAndBrokenFilesWithTheirMessages) {
    const std::string secured = securedPdf("bad/%d %s.pdf");  // a name that looks like a format
    const std::string locked = securedPdf("bad/locked.pdf", "secret");
    const std::string notPdf = textFile("bad/notes.pdf", "not a PDF at all");
    const std::string huge = path("bad/huge.pdf");
    std::ofstream(onDisk(huge)).close();
    fs::resize_file(onDisk(huge), std::uintmax_t{1} << 31);  // 2 GiB, sparse
    const std::string good = pdf("bad/good.pdf", 2);
    // The host fails while counting the pages of an open document: it must not stay open.
    const std::string failing = pdf("bad/failing.pdf");
    hostapp::tables::InjectedError countFails;
    countFails.operation = "pageCount";
    countFails.code = hostsdk::errors::kGeneral;
    rig.host().config().injectedErrors = {countFails};

    run(true, [&](win::ui::Script& script, CBatesNumberingDialog& d) {
        script.click(kIdcAddFiles).answerFiles({failing}).inspect([&](Dialog&) {
            rig.host().config().injectedErrors.clear();
            EXPECT_EQ(openDocuments(), 0u) << "the document opened for counting was closed";
        });
        script.click(kIdcAddFiles).answerFiles({secured, locked, notPdf, huge, good}).inspect([&](Dialog&) {
            EXPECT_EQ(pathsOf(rowsOf(d)), std::vector<std::string>{good});
        });
    });
    const auto shown = messages();
    ASSERT_EQ(shown.size(), 8u) << ui.transcript().text();
    const std::string report = "error: " + win::sys::cp932ToUtf8("AcrobatAPIで予期しないエラーが発生しました。処理を中断します。");
    EXPECT_EQ(shown[0].rfind(report, 0), 0u) << shown[0];
    EXPECT_NE(shown[0].find("METHOD = [CBatesNumberingDialog::OpentoPageSize]\n"), std::string::npos);
    EXPECT_EQ(shown[1], warning("failing.pdf なんらからのエラーがあり、\n追加できません。"));
    EXPECT_EQ(shown[2], warning("%d %s.pdf 文書にセキュリティがかけられており、\n追加できません。"));
    EXPECT_EQ(shown[3].rfind(report, 0), 0u) << "a password stops the host from opening it: " << shown[3];
    EXPECT_EQ(shown[4], warning("locked.pdf なんらからのエラーがあり、\n追加できません。"));
    EXPECT_EQ(shown[5].rfind(report, 0), 0u) << shown[5];
    EXPECT_EQ(shown[6], warning("notes.pdf なんらからのエラーがあり、\n追加できません。"));
    EXPECT_EQ(shown[7], warning("huge.pdf ファイル読込エラーです。\n追加できません。"));
    EXPECT_EQ(openDocuments(), 0u);
    EXPECT_EQ(rig.heldObjects(), "pages=0 contents=0 textElements=0 fonts=0 callbacks=0 paths=0 texts=0 memory=0");
}

TEST_F(FileListDialogTest, FolderAdditionTakesPdfNamesAndSubfoldersInListingOrder) {
    const std::string folder = path("tree");
    const std::set<std::string> top{pdf("tree/a.pdf"), pdf("tree/B.PDF"), pdf("tree/.pdf")};
    for (const char* skipped : {"tree/c.Pdf", "tree/d.pdfx", "tree/e.pDF"}) pdf(skipped);
    textFile("tree/notes.txt", "text");
    std::set<std::string> all = top;
    for (const char* below : {"tree/sub/f.pdf", "tree/sub/deeper/g.PDF", "tree/other/h.pdf", "tree/zz/i.pdf"}) {
        all.insert(pdf(below));
    }
    // The host's own document inside the folder is passed over silently.
    theApp().currentDocumentPath = pdf("tree/sub/report.pdf");

    run(false, [&](win::ui::Script& script, CBatesNumberingDialog& d) {
        script.click(kIdcAddFolder).answerFolder(folder).inspect([&](Dialog&) {
            EXPECT_EQ(pathsOf(rowsOf(d)), inListingOrder(folder, top));
        });
        // Again with subfolders, the chooser's folder given with a trailing separator.
        script.selectRows(kIdcFiles, {0, 1, 2}).click(kIdcDeleteFiles).click(kIdcIncludeSubfolders);
        script.click(kIdcAddFolder).answerFolder(folder + "/").inspect([&](Dialog&) {
            EXPECT_EQ(pathsOf(rowsOf(d)), inListingOrder(folder, all));
        });
    });
    EXPECT_TRUE(messages().empty());
    ASSERT_EQ(ui.folderRequests.size(), 2u);
    const win::ui::FolderChooserRequest& request = ui.folderRequests[0];
    EXPECT_EQ(request.caption, "フォルダを選択");
    EXPECT_EQ(request.text, "選択したフォルダとサブフォルダに含まれる、\nサポートされているすべてのPDFファイルが追加されます。");
    EXPECT_EQ(request.initialFolder, path("Documents/"));
    EXPECT_TRUE(request.statusLine);
    EXPECT_EQ(ui.folderRequests[1].initialFolder, folder) << "the folder chosen last";
    EXPECT_EQ(theApp().lastAddFolder, folder + "/");
    EXPECT_EQ(theApp().fileList.fileCount, 0) << "cancel leaves the file list as it was";
}

TEST_F(FileListDialogTest, PathsBeyondThePlatformLimitAndFolderLoopsEndWithoutHarm) {
    // A list entry holds 259 bytes of path at most: a longer one is a file that cannot be read.
    const std::string longName = std::string(200, 'x') + "/" + std::string(60, 'y') + ".pdf";
    const std::string tooLong = pdf("long/" + longName);
    ASSERT_GT(tooLong.size(), 259u);
    // A folder that contains itself is scanned only as deep as its paths stay within the limit.
    const std::string loopFile = pdf("loop/a.pdf");
    fs::create_symlink(".", onDisk(path("loop/again")));

    run(true, [&](win::ui::Script& script, CBatesNumberingDialog& d) {
        script.click(kIdcAddFiles).answerFiles({tooLong}).inspect([&](Dialog&) {
            EXPECT_EQ(d.listView(kIdcFiles).itemCount(), 0);
            EXPECT_EQ(messages(), std::vector<std::string>{warning(std::string(60, 'y') + ".pdf ファイル読込エラーです。\n追加できません。")});
        });
        // Each level is another path of the same file; the scan ends where the paths reach the limit.
        script.click(kIdcIncludeSubfolders).click(kIdcAddFolder).answerFolder(path("loop")).inspect([&](Dialog&) {
            const std::vector<std::string> paths = pathsOf(rowsOf(d));
            ASSERT_FALSE(paths.empty());
            EXPECT_NE(std::find(paths.begin(), paths.end(), loopFile), paths.end());
            for (const std::string& listed : paths) {
                EXPECT_TRUE(listed.ends_with("/a.pdf") && listed.size() <= 259u) << listed;
            }
            EXPECT_LE(messages().size(), 1u) << "at most the code of the deepest folder, which cannot be listed";
        });
    });
    EXPECT_EQ(openDocuments(), 0u);
}

TEST_F(FileListDialogTest, FolderAdditionCountsFailedFilesAndReportsAFolderItCannotList) {
    const std::string folder = path("mixed");
    const std::string good = pdf("mixed/good.pdf");
    const std::string secured = securedPdf("mixed/secured.pdf");
    const std::string notPdf = textFile("mixed/broken.PDF", "not a PDF");
    // The code of the last PDF file handled is reported once more, without a name.
    const std::map<std::string, std::string> lastMessage{
        {good, ""},
        {secured, " 文書にセキュリティがかけられており、\n追加できません。"},
        {notPdf, " なんらからのエラーがあり、\n追加できません。"}};
    const std::string last = inListingOrder(folder, {good, secured, notPdf}).back();

    run(true, [&](win::ui::Script& script, CBatesNumberingDialog& d) {
        script.click(kIdcAddFolder).answerFolder(folder).inspect([&](Dialog&) {
            EXPECT_EQ(pathsOf(rowsOf(d)), std::vector<std::string>{good});
        });
        script.click(kIdcAddFolder).answerFolder(path("no such folder"));
    });
    std::vector<std::string> shown = messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), warning(" なんらからのエラーがあり、\n追加できません。")) << "the folder that cannot be listed";
    shown.pop_back();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), warning("(2)個のファイルにエラーがあり、\n追加できません。"));
    shown.pop_back();
    if (!lastMessage.at(last).empty()) {
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), warning(lastMessage.at(last)));
        shown.pop_back();
    }
    // What remains: the secured file's message is not shown for folders; the broken file's host error report is.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("error: ", 0), 0u);
}

TEST_F(FileListDialogTest, TheListHoldsFiftyFilesAtMost) {
    for (int i = 0; i < 52; ++i) pdf("many/" + std::to_string(i) + ".pdf");
    run(true, [&](win::ui::Script& script, CBatesNumberingDialog& d) {
        script.click(kIdcAddFolder).answerFolder(path("many")).inspect([&](Dialog&) {
            EXPECT_EQ(d.listView(kIdcFiles).itemCount(), 50);
            EXPECT_EQ(messages(), std::vector<std::string>{warning("ファイル数がMAX(50)を超えました。\n追加できません。")});
            expectEnabled(d, {kIdcFileListOk}, kAdding);
        }).click(kIdcFileListOk);
    });
    EXPECT_EQ(theApp().fileList.fileCount, 50);
    EXPECT_EQ(openDocuments(), 0u);

    // 49 rows: three chosen files add the first; the other two (which would fail) are not looked at.
    const std::string fits = pdf("three/fits.pdf");
    const std::string secured = securedPdf("three/secured.pdf");
    storeFileList(storedPaths(49));
    run(true, [&](win::ui::Script& script, CBatesNumberingDialog& d) {
        script.click(kIdcAddFiles).answerFiles({fits, secured, path("three/missing.pdf")}).inspect([&](Dialog&) {
            EXPECT_EQ(d.listView(kIdcFiles).itemText(49, 0), fits);
            EXPECT_EQ(messages(), std::vector<std::string>{warning("ファイル数がMAX(50)を超えました。\n追加できません。")});
            expectEnabled(d, {}, kAdding);
        });
    });

    // A folder that fills the list exactly: no message, but no more adding.
    for (const char* name : {"exact/1.pdf", "exact/2.pdf", "exact/3.pdf"}) pdf(name);
    storeFileList(storedPaths(47));
    run(true, [&](win::ui::Script& script, CBatesNumberingDialog& d) {
        script.click(kIdcAddFolder).answerFolder(path("exact")).inspect([&](Dialog&) {
            EXPECT_EQ(d.listView(kIdcFiles).itemCount(), 50);
            EXPECT_TRUE(messages().empty());
            expectEnabled(d, {}, kAdding);
        });
    });

    // A full list in a subfolder stops the whole scan with one message.
    for (const char* name : {"nested/a/1.pdf", "nested/a/2.pdf", "nested/b/3.pdf", "nested/4.pdf"}) pdf(name);
    storeFileList(storedPaths(49));
    run(true, [&](win::ui::Script& script, CBatesNumberingDialog& d) {
        script.click(kIdcIncludeSubfolders).click(kIdcAddFolder).answerFolder(path("nested")).inspect([&](Dialog&) {
            EXPECT_EQ(d.listView(kIdcFiles).itemCount(), 50);
            EXPECT_EQ(messages(), std::vector<std::string>{warning("ファイル数がMAX(50)を超えました。\n追加できません。")});
        });
    });

    // A full list opens with adding closed; deleting a row opens it again.
    storeFileList(storedPaths(50));
    run(true, [&](win::ui::Script& script, CBatesNumberingDialog& d) {
        script.inspect([&](Dialog&) { expectEnabled(d, {}, kAdding); })
            .clickRow(kIdcFiles, 10).click(kIdcDeleteFiles)
            .inspect([&](Dialog&) { expectEnabled(d, kAdding, kRowButtons); });
    });
    EXPECT_EQ(theApp().fileList.fileCount, 50) << "cancelled";
    EXPECT_EQ(openDocuments(), 0u);
}

TEST_F(FileListDialogTest, SelectionRuleMovesBlocksUpAndDownAndOkKeepsTheOrder) {
    const std::vector<std::string> p = storedPaths(5);  // shown as rows 0..4
    storeFileList(p);
    auto expectRows = [&](const CBatesNumberingDialog& d, const std::vector<int>& order, const std::vector<int>& selected) {
        std::vector<std::string> wanted;
        for (int i : order) wanted.push_back(p[static_cast<std::size_t>(i)]);
        EXPECT_EQ(pathsOf(rowsOf(d)), wanted);
        EXPECT_EQ(d.listView(kIdcFiles).selectedItems(), selected);
    };
    auto moves = [&](win::ui::Script& script, CBatesNumberingDialog& d) {
        script.inspect([&](Dialog&) {
            // Even rows (the first, third, ...) are tinted; the page count and size travel with the path.
            EXPECT_EQ(d.cellColors(kIdcFiles, 0, 1).background, (win::ui::Rgb{233, 243, 251}));
            EXPECT_FALSE(d.cellColors(kIdcFiles, 1, 0).background.has_value());
        });
        script.clickRow(kIdcFiles, 0).inspect([&](Dialog&) {
            expectEnabled(d, {kIdcMoveDown, kIdcDeleteFiles, kIdcPreviewFile}, {kIdcMoveUp});
        });
        // Rows 2 and 3 (counting from 1) move up as a block.
        script.selectRows(kIdcFiles, {1, 2}).inspect([&](Dialog&) {
            expectEnabled(d, {kIdcMoveUp, kIdcMoveDown, kIdcDeleteFiles}, {kIdcPreviewFile});
        }).click(kIdcMoveUp).inspect([&](Dialog&) {
            expectRows(d, {1, 2, 0, 3, 4}, {0, 1});
            EXPECT_EQ(d.listView(kIdcFiles).itemText(0, 1), "2");
            EXPECT_EQ(d.focusId(), kIdcFiles);
            expectEnabled(d, {kIdcMoveDown}, {kIdcMoveUp});
        });
        // Rows apart from each other move neither way.
        script.selectRows(kIdcFiles, {1, 3}).inspect([&](Dialog&) {
            expectEnabled(d, {kIdcDeleteFiles}, {kIdcMoveUp, kIdcMoveDown, kIdcPreviewFile});
        });
        script.selectRows(kIdcFiles, {2, 3}).click(kIdcMoveDown).inspect([&](Dialog&) {
            expectRows(d, {1, 2, 4, 0, 3}, {3, 4});
            expectEnabled(d, {kIdcMoveUp}, {kIdcMoveDown});
        });
        // Up with the first row selected (chosen with the keyboard, which leaves the buttons alone)
        // changes nothing, not even the focus.
        script.clickRow(kIdcFiles, 1).keySelectRows(kIdcFiles, {0}).inspect([&](Dialog&) {
            expectEnabled(d, {kIdcMoveUp, kIdcPreviewFile}, {});
        }).click(kIdcMoveUp).inspect([&](Dialog&) {
            expectRows(d, {1, 2, 4, 0, 3}, {0});
            EXPECT_EQ(d.focusId(), kIdcMoveUp);
        });
        script.clickRow(kIdcFiles, 3).keySelectRows(kIdcFiles, {4}).click(kIdcMoveDown).inspect([&](Dialog&) {
            expectRows(d, {1, 2, 4, 0, 3}, {4});
            EXPECT_EQ(d.focusId(), kIdcMoveDown);
        });
        script.selectRows(kIdcFiles, {}).inspect([&](Dialog&) { expectEnabled(d, {}, kRowButtons); });
        script.selectRows(kIdcFiles, {0, 2}).click(kIdcDeleteFiles).inspect([&](Dialog&) {
            expectRows(d, {2, 0, 3}, {});
            expectEnabled(d, kAdding, kRowButtons);
        });
    };

    run(true, [&](win::ui::Script& script, CBatesNumberingDialog& d) {
        moves(script, d);
        script.pressEscape();
    });
    EXPECT_EQ(listedPaths(), p) << "cancel leaves the file list as it was";
    EXPECT_FALSE(theApp().nameReplacementTable.needsRebuild);

    run(true, [&](win::ui::Script& script, CBatesNumberingDialog& d) {
        moves(script, d);
        script.click(kIdcFileListOk);
    });
    EXPECT_EQ(listedPaths(), (std::vector<std::string>{p[2], p[0], p[3]}));
    EXPECT_EQ(theApp().fileList.entries[1].pageCount, "1");
    EXPECT_EQ(theApp().fileList.entries[3].path, p[3]) << "slots after the count keep their old texts";
    EXPECT_TRUE(theApp().nameReplacementTable.needsRebuild);
}

}  // namespace
}  // namespace quillmark
