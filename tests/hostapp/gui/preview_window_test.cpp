// The file list dialog's preview: each press opens a window of the plug-in on screen with the
// host's read-only view of the listed file in it; several can be open at once, they stay usable
// while the dialogs are open and after they close, and closing one closes its view and document.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLabel>
#include <QTimer>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include "cli/dialog_controls.h"
#include "hostapp/gui/support/gui_rig.h"
#include "win/ui/top_level_window.h"

namespace hostapp::gui {
namespace {

namespace c = cli::controls;
using testing::clickControl;
using testing::eventually;

constexpr int kFileListPreview = 9;
constexpr int kFileListFiles = 1056;

class PreviewWindowTest : public testing::GuiRig {
protected:
    // The plug-in's windows on screen, oldest first.
    std::vector<QWidget*> previewWindows() {
        std::vector<QWidget*> shown;
        for (win::ui::WindowHandle window : win::ui::topLevelWindows()) {
            QWidget* widget = ui_.widgetOf(window);
            if (widget != nullptr && widget->isVisible()) shown.push_back(widget);
        }
        return shown;
    }

    // In the page numbering dialog: opens the file list dialog, adds `file` through the chooser,
    // selects it and runs `inFileList` there.
    void inFileListWith(win::ui::qt::DialogWindow& numbering, const std::string& file,
                        const std::function<void(win::ui::qt::DialogWindow&)>& inFileList) {
        clickControl(numbering, c::kMultiFile);
        if (!numbering.widgetOf(c::kFileListButton)->isEnabled()) {
            ADD_FAILURE() << "the file list button stays disabled";
            return;
        }
        QTimer::singleShot(0, [&] {
            win::ui::qt::DialogWindow* list = ui_.frontWindow();
            if (list == nullptr || list == &numbering) {
                ADD_FAILURE() << "no file list dialog";
                return;
            }
            testing::whenModalOpens([&](QWidget* modal) {
                auto* chooser = qobject_cast<QFileDialog*>(modal);
                if (chooser == nullptr) return;
                chooser->selectFile(QString::fromStdString(file));
                static_cast<QDialog*>(chooser)->accept();
            });
            clickControl(*list, c::kAddFiles);
            auto* rows = qobject_cast<QTreeWidget*>(list->widgetOf(kFileListFiles));
            if (rows == nullptr || rows->topLevelItemCount() != 1) {
                ADD_FAILURE() << "the file was not listed";
            } else {
                // The user clicks the row.
                QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                                  rows->visualItemRect(rows->topLevelItem(0)).center());
                inFileList(*list);
            }
            if (ui_.frontWindow() == list) QTest::keyClick(list, Qt::Key_Escape);
        });
        clickControl(numbering, c::kFileListButton);
    }
};

TEST_F(PreviewWindowTest, EachPressShowsAReadOnlyViewThatClosesWithItsWindow) {
    window_->show();
    ASSERT_EQ(window_->openFile(QString::fromStdString(path_), true), "");
    const std::string listed = writePages("listed.pdf", 3);
    const std::size_t documentsBefore = host_.objects().documents.size();

    std::vector<QWidget*> duringDialog;
    int pagesShown = 0;
    bool previewTakesInput = false;
    runPageNumbering([&](win::ui::qt::DialogWindow& numbering) {
        inFileListWith(numbering, listed, [&](win::ui::qt::DialogWindow& list) {
            clickControl(list, kFileListPreview);
            clickControl(list, kFileListPreview);
            duringDialog = previewWindows();
            if (duringDialog.size() != 2) return;
            DocumentView* view = duringDialog.front()->findChild<DocumentView*>();
            if (view == nullptr) return;
            pagesShown = view->pageCount();
            // The dialogs are modal to the main window only: the preview takes the user's input.
            QScrollBar* bar = view->verticalScrollBar();
            const int before = bar->value();
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - bar->width() - 4));
            previewTakesInput = eventually([&] { return bar->value() > before; });
        });
    });
    ASSERT_EQ(duringDialog.size(), 2u);
    EXPECT_EQ(pagesShown, 3);
    EXPECT_TRUE(previewTakesInput);
    EXPECT_EQ(window_->pluginViews().count(), 2);
    EXPECT_EQ(host_.objects().documents.size(), documentsBefore + 2);

    // Both stay open after the dialogs closed; closing one closes its view and document only.
    ASSERT_EQ(previewWindows().size(), 2u);
    QWidget* first = previewWindows().front();
    EXPECT_EQ(first->windowTitle(), QStringLiteral("PDFViewer"));
    QLabel* place = first->findChild<QLabel*>(QStringLiteral("place"));
    ASSERT_NE(place, nullptr);
    DocumentView* firstView = first->findChild<DocumentView*>();
    ASSERT_NE(firstView, nullptr);
    EXPECT_EQ(place->text(),
              QStringLiteral("listed.pdf   %1 / 3 ページ   読み取り専用").arg(firstView->currentPage() + 1));
    // The picture of the documentation.
    first->resize(640, 560);
    QTest::qWait(1);
    DocumentView* shown = first->findChild<DocumentView*>();
    ASSERT_NE(shown, nullptr);
    shown->fitPage();
    ASSERT_TRUE(eventually([&] { return testing::darkPixels(shown->viewport()->grab().toImage()) > 500; }));
    EXPECT_TRUE(first->grab().save(QString::fromStdString(testing::screenshotFile("preview_window.png"))));
    first->close();
    ASSERT_TRUE(eventually([&] { return previewWindows().size() == 1; }));
    EXPECT_EQ(window_->pluginViews().count(), 1);
    EXPECT_EQ(host_.objects().documents.size(), documentsBefore + 1);
    // The host's end closes the rest.
    window_->close();
    EXPECT_EQ(win::ui::topLevelWindows().size(), 0u);
    EXPECT_EQ(host_.objects().documents.size(), documentsBefore);
    // The plug-in's window class goes with the plug-in (its procedure is in the plug-in's library).
    EXPECT_TRUE(win::ui::isWindowClassRegistered("ExternalWindow", win::ui::processModule()));
    loader_.unload();
    EXPECT_FALSE(win::ui::isWindowClassRegistered("ExternalWindow", win::ui::processModule()));
}

}  // namespace
}  // namespace hostapp::gui
