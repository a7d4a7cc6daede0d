// The desktop host's commands and messages around stamps: the Document menu's command takes the
// host's stamps out of the open document, and a run whose stamps leave the page shows the warning
// in the status bar and as a message beside the document. Real plug-in, real PDF files, offscreen.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "cli/dialog_controls.h"
#include "engine/document.h"
#include "engine/page_drawing.h"
#include "gui/main_window.h"
#include "hostapp/gui/support/gui_rig.h"
#include "integration/support/pdf_files.h"
#include "loader/plugin_loader.h"
#include "platform/win/ui/qt/support/qt_application.h"
#include "support/scoped_environment.h"
#include "tables/host.h"
#include "win/sys/cp932.h"
#include "win/ui/backend.h"
#include "win/ui/dialog.h"
#include "win/ui/message_box.h"
#include "win/ui/qt/qt_backend.h"

namespace hostapp::gui {
namespace {

using quillmark::testing::FixturePage;
using quillmark::testing::Rect;
using quillmark::testing::TempDir;

// The page's own text, written as the fixture's only content stream; after the host's stamp is
// removed and the file saved, the first test expects exactly this one stream to be left.
constexpr char kPageContent[] = "BT /F1 12 Tf 72 400 Td (own text) Tj ET";

// Set up like GuiRig but without its square.pdf fixture: each test writes its own PDF into dir_
// and opens it in the main window.
class StampToolsGuiTest : public ::testing::Test {
protected:
    // The backend is installed before the plug-in is loaded, and the window is built only after a
    // successful load; TearDown undoes these steps in reverse.
    void SetUp() override {
        QUILLMARK_REQUIRE_QT();
        installed_.emplace(ui_);
        ASSERT_EQ(loader_.load(QUILLMARK_PLUGIN_PATH), loader::LoadResult::Loaded) << loader_.openError();
        window_.emplace(host_, ui_);
    }
    void TearDown() override {
        // The window goes first, then the plug-in is unloaded, and the backend installation is
        // released last.
        window_.reset();
        loader_.unload();
        installed_.reset();
    }

    // Runs the plug-in's page numbering dialog with IPAexGothic and its defaults otherwise,
    // answering its questions with their default buttons.
    void runNumbering() {
        // Every message box of the run gets its default result at once instead of waiting for a
        // user; the previous presenter is kept so that it can be put back below.
        auto previous = win::ui::setMessageBoxPresenter([](const win::ui::MessageBoxRequest& box) { return box.defaultResult(); });
        // Queued on a zero timer because triggering the menu action below opens the modal dialog
        // and does not return until it closes; this callback runs inside that dialog's loop.
        QTimer::singleShot(0, [&] {
            win::ui::qt::DialogWindow* dialog = ui_.frontWindow();
            if (dialog == nullptr) {
                ADD_FAILURE() << "no dialog opened";
                return;
            }
            testing::pickFontAndExecute(*dialog, QStringLiteral("IPAexゴシック"));
            // Escape closes a dialog that the run left open, so that the trigger call below can
            // return.
            if (ui_.frontWindow() == dialog) QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QMenu* extensions = window_->hostMenu(hostsdk::kMenuExtensions);
        ASSERT_NE(extensions, nullptr);
        // The plug-in's submenu is found by its object name among the Extensions entries, and its
        // first action is taken as the page numbering command.
        for (QAction* action : extensions->actions()) {
            if (action->menu() != nullptr && action->menu()->objectName() == QStringLiteral("VARN:QMK_MenuRoot")) {
                action->menu()->actions().front()->trigger();
            }
        }
        win::ui::setMessageBoxPresenter(previous);
    }

    // Declaration order matters: dir_ exists before registry_ points QUILLMARK_REGISTRY_DIR into
    // it, and loader_ is built from host_, which is declared above it; destruction runs in
    // reverse.
    TempDir dir_;
    testsupport::ScopedEnvironment registry_{"QUILLMARK_REGISTRY_DIR", dir_.file("registry")};
    win::ui::qt::QtBackend ui_;
    std::optional<win::ui::BackendInstallation> installed_;
    tables::Host host_;
    loader::PluginLoader loader_{host_};
    std::optional<MainWindow> window_;
};

TEST_F(StampToolsGuiTest, TheDocumentMenuTakesTheHostsStampsOutAndSaysHowMany) {
    const std::string path = dir_.file("stamped.pdf");
    quillmark::testing::writePdf(path, {FixturePage{kPageContent, Rect{0, 0, 595, 842}}});
    {
        // A stamp as the host draws it, on top of the page's own text.
        auto document = engine::Document::open(path);
        // The stamp is drawn with the engine and saved in place, so the file opened below already
        // holds one host stamp over kPageContent.
        engine::drawAboveContent(document->pdf(), document->page(0).object(), "BT /F1 12 Tf 72 72 Td (STAMP) Tj ET\n");
        document->markModified();
        document->saveInPlace();
    }
    ASSERT_EQ(window_->openFile(QString::fromStdString(path), true), "");
    QMenu* documentMenu = window_->hostMenu("Document");
    ASSERT_NE(documentMenu, nullptr);
    // Emitted by hand, as opening the menu would, before the RemoveStamps action is looked up and
    // checked.
    emit documentMenu->aboutToShow();
    auto* remove = documentMenu->findChild<QAction*>(QStringLiteral("RemoveStamps"));
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->text(), QStringLiteral("ページ番号を削除(&R)"));
    EXPECT_TRUE(remove->isEnabled());

    QString told;
    // The removal reports in a modal box that blocks trigger(); this queued callback polls up to
    // 200 × 10 ms (about 2 s) for it, keeps its text and presses OK.
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < 200 && QApplication::activeModalWidget() == nullptr; ++i) QTest::qWait(10);
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            told = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    remove->trigger();
    EXPECT_TRUE(told.startsWith(QStringLiteral("1 ページから Quillmark が付けたページ番号 1 個を削除しました。"))) << told.toStdString();
    ASSERT_EQ(window_->save(true), "");
    // After the save, page 0 holds only the original stream, so the stamp's stream is gone.
    EXPECT_EQ(quillmark::testing::contentStreams(path, 0), std::vector<std::string>{kPageContent});
}

TEST_F(StampToolsGuiTest, ARunWhoseStampsLeaveThePageShowsTheWarningBesideTheDocument) {
    const std::string path = dir_.file("tiny.pdf");
    // A 72 × 38 point page is too small for the stamp, so the run's number falls outside the
    // visible area of page 1.
    quillmark::testing::writePdf(path, {FixturePage{"", Rect{0, 0, 72, 38}}});
    ASSERT_EQ(window_->openFile(QString::fromStdString(path), true), "");
    runNumbering();
    const QString warning = QStringLiteral("1 ページで番号が表示範囲の外にはみ出します: 1");
    // The same warning has to appear both in the status bar and in the non-modal box named
    // StampWarnings.
    EXPECT_TRUE(window_->statusBar()->currentMessage().contains(warning)) << window_->statusBar()->currentMessage().toStdString();
    auto* message = window_->findChild<QMessageBox*>(QStringLiteral("StampWarnings"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    EXPECT_FALSE(message->isModal()) << "the document stays usable";
    EXPECT_EQ(message->text(), warning);
}

}  // namespace
}  // namespace hostapp::gui
