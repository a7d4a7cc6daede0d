/*
 * Integration tests for the document-name helpers. Each test opens a real PDF in a HostRig and
 * checks what GetPDFFileName and GetPDFPathName return. The names come back as code page 932 text.
 * A failing file-name call throws to the caller. A failing path-name call is reported in a message
 * box and gives an empty string. Each test takes a snapshot of rig.heldObjects() after opening and
 * compares it after the calls, so any leaked host object fails the test.
 */
#include "host/document_names.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/host_error_report.h"
#include "integration/support/host_rig.h"
#include "integration/support/pdf_files.h"
#include "win/sys/cp932.h"
#include "win/ui/message_box.h"
#include "support/plugin_layers.h"

namespace quillmark {
namespace {

using testing::HostRig;
using testing::TempDir;

// A document in a folder of its own, named as the file system names it (UTF-8).
std::string makeDocument(const TempDir& dir, const std::string& utf8Folder, const std::string& utf8Name) {
    const std::string folder = dir.file(utf8Folder);
    // create_directories also makes any missing parents, so a nested folder name works as well.
    std::filesystem::create_directories(folder);
    const std::string utf8Path = folder + "/" + utf8Name;
    // A single default fixture page is enough; the tests look only at the names.
    testing::writePdf(utf8Path, {testing::FixturePage{}});
    return utf8Path;
}

TEST(DocumentNames, JapaneseFolderAndFileNameComeBackAsCodePage932) {
    TempDir dir;
    // The literals in this source are code page 932, so they are turned into UTF-8 for the file
    // system; the helpers must turn them back.
    const std::string utf8Path = makeDocument(dir, win::sys::cp932ToUtf8("請求書フォルダ"),
                                               win::sys::cp932ToUtf8("報告書 第2版.pdf"));
    HostRig rig;
    hostsdk::Document document = rig.open(utf8Path);
    const std::string before = rig.heldObjects();

    EXPECT_EQ(host::GetPDFFileName(document), "報告書 第2版.pdf");
    const std::string path = host::GetPDFPathName(document);
    // The whole path must come back in code page 932, not just its last two parts.
    EXPECT_EQ(path, win::sys::utf8ToCp932(utf8Path));
    EXPECT_EQ(path.substr(path.size() - std::string("請求書フォルダ/報告書 第2版.pdf").size()),
              "請求書フォルダ/報告書 第2版.pdf");
    EXPECT_EQ(rig.heldObjects(), before) << "paths, texts and UTF-16 copies given back";
    rig.close(document);
}

TEST(DocumentNames, FileNameErrorPassesToTheCallerWithNothingHeld) {
    TempDir dir;
    const std::string utf8Path = makeDocument(dir, "docs", "report.pdf");
    for (const char* operation : {"fileNameOfPath", "textUtf16Copy"}) {
        SCOPED_TRACE(operation);
        hostapp::tables::HostConfig config;
        // Only the first call of the named operation fails. The second GetPDFFileName in the same
        // rig therefore succeeds, which shows the failure left nothing behind.
        config.injectedErrors.push_back({operation, 1, std::nullopt, hostsdk::errors::kGeneral});
        HostRig rig(config);
        hostsdk::Document document = rig.open(utf8Path);
        const std::string before = rig.heldObjects();
        EXPECT_THROW(host::GetPDFFileName(document), hostsdk::HostError);
        EXPECT_EQ(rig.heldObjects(), before);
        EXPECT_EQ(host::GetPDFFileName(document), "report.pdf");
        rig.close(document);
    }
}

TEST(DocumentNames, PathNameErrorIsReportedAndGivesTheEmptyText) {
    TempDir dir;
    const std::string utf8Path = makeDocument(dir, "docs", "report.pdf");
    hostapp::tables::HostConfig config;
    config.injectedErrors.push_back({"displayPath", 1, std::nullopt, hostsdk::errors::kBadPath});
    HostRig rig(config);
    std::vector<win::ui::MessageBoxRequest> shown;
    // Message boxes are captured instead of shown. The previous presenter is put back before the
    // ASSERT below, so a failing assertion cannot leave the capture installed.
    auto previous = win::ui::setMessageBoxPresenter([&](const win::ui::MessageBoxRequest& request) {
        shown.push_back(request);
        return win::ui::kIdOk;
    });
    hostsdk::Document document = rig.open(utf8Path);
    const std::string before = rig.heldObjects();
    EXPECT_EQ(host::GetPDFPathName(document), "");
    EXPECT_EQ(rig.heldObjects(), before);
    win::ui::setMessageBoxPresenter(previous);

    ASSERT_EQ(shown.size(), 1u);
    // The report carries the method with its class name and the host's text for the injected error
    // code.
    EXPECT_EQ(shown[0].text,
              host::hostErrorReportText("CQuillmarkPIApp::GetPDFPathName()", host::hostErrorText(hostsdk::errors::kBadPath)));
    EXPECT_EQ(shown[0].style, win::ui::kMbOk | win::ui::kMbIconError);
    EXPECT_EQ(shown[0].owner, static_cast<void*>(rig.host().window().mainWindow()));
    // Only the first displayPath call fails, so this call returns the full path.
    EXPECT_EQ(GetPDFPathName(document), win::sys::utf8ToCp932(utf8Path));
    rig.close(document);
}

}  // namespace
}  // namespace quillmark
