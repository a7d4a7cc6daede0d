// Preview windows opened from the file list dialog: each is a window of the plug-in's own in which
// the real host shows one listed file read-only, and the view goes when the window goes.
#include "dialogs/preview_window.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/file_list_dialog.h"
#include "dialogs/file_list_ids.h"
#include "host/quillmark_pi_app.h"
#include "integration/support/dialog_rig.h"
#include "tables/host.h"
#include "win/sys/cp932.h"
#include "win/sys/file_system.h"
#include "win/ui/backend.h"
#include "win/ui/scripted/scripted_backend.h"
#include "win/ui/top_level_window.h"

namespace quillmark {
namespace {

using hostapp::tables::HostDocView;

class PreviewWindowTest : public testing::DialogRig {
protected:
    void TearDown() override {
        // No window of a test outlives the host it was made with.
        for (win::ui::WindowHandle window : win::ui::topLevelWindows()) win::ui::destroyWindow(window);
    }

    // A PDF of blank pages; answers its path as the plug-in holds it.
    std::string pdf(const std::string& name, int pages) {
        testing::writePdf(dir.file(name), std::vector<testing::FixturePage>(static_cast<std::size_t>(pages)));
        return win::sys::utf8ToCp932(dir.file(name));
    }

    // The views the host shows in plug-in windows.
    std::vector<HostDocView*> views() {
        std::vector<HostDocView*> found;
        rig.host().objects().views.forEach([&](HostDocView& view) { found.push_back(&view); });
        return found;
    }

    // The view shown in `window`, or null.
    HostDocView* viewIn(win::ui::WindowHandle window) {
        for (HostDocView* view : views()) {
            if (view->viewWindow == window) return view;
        }
        return nullptr;
    }
};

TEST_F(PreviewWindowTest, EachPreviewShowsItsFileReadOnlyAndClosesItsViewWithTheWindow) {
    const std::string first = pdf("first.pdf", 2);
    const std::string second = pdf("second.pdf", 5);
    replaceEntries(theApp().fileList, std::vector<FileListEntry>{{first, "2", "0"}, {second, "5", "0"}});

    CBatesNumberingDialog dialog(true);
    ui.script().in(kIddFileList)
        .clickRow(kIdcFiles, 1).click(kIdcPreviewFile)
        .clickRow(kIdcFiles, 0).click(kIdcPreviewFile)
        .click(kIdcFileListCancel);
    dialog.doModal(rig.tables().mainWindow);
    EXPECT_TRUE(ui.failures().empty()) << ui.transcript().text();
    EXPECT_TRUE(messageBoxes().empty());

    // Closing the dialog left both windows and their views.
    const std::vector<win::ui::WindowHandle> windows = win::ui::topLevelWindows();
    ASSERT_EQ(windows.size(), 2u);
    ASSERT_EQ(views().size(), 2u);
    const std::vector<std::string> shown{second, first};
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const win::ui::WindowInfo info = win::ui::windowInfo(windows[i]);
        EXPECT_EQ(info.className, "ExternalWindow");
        EXPECT_EQ(info.caption, "PDFViewer");
        EXPECT_EQ(info.style & win::ui::kWsOverlappedWindow, win::ui::kWsOverlappedWindow);
        EXPECT_EQ(std::vector<int>({info.x, info.y, info.width, info.height}), std::vector<int>({50, 50, 1000, 1000}));
        EXPECT_EQ(info.owner, nullptr);
        EXPECT_TRUE(info.visible) << "shown once its view is there";

        HostDocView* view = viewIn(windows[i]);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->document->path, shown[i]);
        EXPECT_EQ(view->ownerWindow, view->viewWindow);
        EXPECT_TRUE(view->inPluginWindow && view->readOnly && view->visible);
        EXPECT_FALSE(view->frame.has_value());
        EXPECT_EQ(view->title, u"PDF Viewer");
    }
    EXPECT_TRUE(win::ui::isWindowClassRegistered("ExternalWindow", win::ui::processModule()));

    // Each window closes its own view: the first by the program, the second by the user's close box.
    ASSERT_TRUE(win::ui::destroyWindow(windows[0]));
    ASSERT_EQ(views().size(), 1u);
    EXPECT_EQ(views()[0]->document->path, first);
    ASSERT_TRUE(win::ui::closeWindow(windows[1]));
    EXPECT_TRUE(views().empty());
    EXPECT_TRUE(win::ui::topLevelWindows().empty());
    EXPECT_EQ(rig.host().objects().documents.size(), 0u);
    EXPECT_EQ(rig.heldObjects(), "pages=0 contents=0 textElements=0 fonts=0 callbacks=0 paths=0 texts=0 memory=0");
}

TEST_F(PreviewWindowTest, AFileTheHostCannotShowLeavesNoWindowBehind) {
    const std::string notPdf = win::sys::utf8ToCp932(dir.file("notes.pdf"));
    ASSERT_TRUE(win::sys::writeFileBytes(notPdf, "not a PDF"));
    for (const std::string& path : {win::sys::utf8ToCp932(dir.file("missing.pdf")), notPdf}) {
        previewFile(path);
        EXPECT_TRUE(win::ui::topLevelWindows().empty()) << path;
        EXPECT_TRUE(views().empty());
    }
    EXPECT_EQ(rig.heldObjects(), "pages=0 contents=0 textElements=0 fonts=0 callbacks=0 paths=0 texts=0 memory=0");
    EXPECT_TRUE(messageBoxes().empty()) << "nothing is reported";
}

}  // namespace
}  // namespace quillmark
