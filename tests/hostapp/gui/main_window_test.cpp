// The interactive host's main window with the real plug-in loaded through the handshake, on
// real PDF files, on the offscreen platform.
#include "gui/main_window.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "cli/dialog_controls.h"
#include "hostapp/gui/support/gui_rig.h"
#include "support/file_bytes.h"
#include "win/sys/cp932.h"
#include "win/ui/dialog.h"
#include "win/ui/message_box.h"

namespace hostapp::gui {
namespace {

using testing::eventually;
using testing::inkedPixels;
using testing::whenModalOpens;
using quillmark::testing::FixturePage;

// The texts of a menu's actions (submenus by their titles), in order, separators left out.
std::vector<std::string> captions(const QMenu& menu) {
    std::vector<std::string> texts;
    for (QAction* action : menu.actions()) {
        if (!action->isSeparator()) texts.push_back(action->text().toStdString());
    }
    return texts;
}

using MainWindowTest = testing::GuiRig;

// The blue pixels of the view as it is drawn now.
int bluePixels(DocumentView& view) {
    const QImage shown = view.viewport()->grab().toImage();
    int blue = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if ((shown.pixel(x, y) & 0xFFFFFFu) == 0x0000FFu) ++blue;
    return blue;
}

TEST_F(MainWindowTest, OpensAPdfAndRendersItsPagesOnWhite) {
    window_->show();
    ASSERT_EQ(window_->openFile(QString::fromStdString(path_), true), "");
    DocumentView& view = window_->view();
    EXPECT_EQ(view.pageCount(), 2);
    // At actual size the blue square, 200 points wide, is drawn 267 pixels wide at 96 dpi.
    view.showActualSize();
    view.goToFirstPage();
    ASSERT_TRUE(eventually([&] { return bluePixels(view) > 0; }));
    ASSERT_TRUE(eventually([&] { return bluePixels(view) >= 260 * 260; })) << bluePixels(view);
    EXPECT_LE(bluePixels(view), 270 * 270);
    // The second page is empty paper.
    view.goToLastPage();
    EXPECT_EQ(view.currentPage(), 1);
    EXPECT_TRUE(window_->windowTitle().startsWith(QStringLiteral("square.pdf")));

    // A file that is no PDF is refused with the host's message and nothing is shown.
    const std::string bogus = dir_.file("bogus.pdf");
    std::FILE* file = std::fopen(bogus.c_str(), "w");
    std::fputs("not a pdf", file);
    std::fclose(file);
    EXPECT_NE(window_->openFile(QString::fromStdString(bogus), true), "");
}

TEST_F(MainWindowTest, ListsThePluginsMenuItemsAndToolbarEnabledWhenADocumentIsOpen) {
    QMenu* plugin = pluginMenu();
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(captions(*plugin), (std::vector<std::string>{"ページナンバリング(&P)", "ページサイズ一覧(&L)",
                                                          "バージョン情報／ヘルプ(&V)"}));
    // Without a document, the commands that work on one are disabled; the version is always there.
    const QList<QAction*> items = plugin->actions();
    for (QAction* action : items) EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();
    EXPECT_FALSE(items[0]->isEnabled());
    EXPECT_FALSE(items[1]->isEnabled());
    EXPECT_TRUE(items[2]->isEnabled());
    // Help and about items of the plug-in sit in the host's help menu.
    QMenu* help = window_->hostMenu("Help");
    ASSERT_NE(help, nullptr);
    int pluginItems = 0;
    for (QMenu* submenu : help->findChildren<QMenu*>()) pluginItems += static_cast<int>(submenu->actions().size());
    EXPECT_GE(pluginItems, 2);

    const QList<QToolBar*> toolbars = window_->findChildren<QToolBar*>();
    ASSERT_EQ(toolbars.size(), 1);
    int buttons = 0, separators = 0;
    for (QAction* action : toolbars.front()->actions()) {
        if (action->isSeparator()) {
            ++separators;
            continue;
        }
        ++buttons;
        EXPECT_FALSE(action->icon().isNull());
        EXPECT_FALSE(action->toolTip().isEmpty());
    }
    EXPECT_EQ(buttons, 3);
    EXPECT_EQ(separators, 1);

    ASSERT_EQ(window_->openFile(QString::fromStdString(path_), true), "");
    EXPECT_TRUE(plugin->actions().front()->isEnabled());
    EXPECT_TRUE(toolbars.front()->actions().front()->isEnabled());
}

TEST_F(MainWindowTest, ThePluginsDialogOpensAsARealWindowOverTheMainWindow) {
    ASSERT_EQ(window_->openFile(QString::fromStdString(path_), true), "");
    QString title;
    bool ownedByMainWindow = false;
    runPageNumbering([&](win::ui::qt::DialogWindow& dialog) {
        title = dialog.windowTitle();
        ownedByMainWindow = dialog.parentWidget() == &*window_;
    });
    EXPECT_EQ(title, QStringLiteral("ページナンバリング"));
    EXPECT_TRUE(ownedByMainWindow);
    EXPECT_EQ(ui_.frontWindow(), nullptr);
}

// Numbering runs made in the plug-in's dialog as a user makes them: a font that lacks characters of
// the stamp leaves the host's warning in the status bar, naming the font and those characters; a
// later run whose font has them all clears it.
TEST_F(MainWindowTest, ARunWhoseFontLacksCharactersLeavesTheWarningInTheStatusBar) {
    namespace c = cli::controls;
    struct Case {
        QString font;
        QString format;
        std::string statusBar;
    };
    const Case cases[] = {
        {QStringLiteral("DejaVu Sans"), QStringLiteral("第%page%頁 表紙"),
         "フォント \"DejaVu Sans\" (DejaVuSans) には次の文字がありません: 第, 頁, 表, 紙 "
         "(スタンプではこれらの文字が空白か四角で表示されます)"},
        {QStringLiteral("IPAexゴシック"), QStringLiteral("第%page%頁 表紙"), ""},
    };
    ASSERT_EQ(window_->openFile(QString::fromStdString(path_), true), "");
    // The confirmation and the completion message answered with their default buttons.
    const std::string completed = win::sys::utf8ToCp932("ページナンバリングが完了しました。");
    int completions = 0;
    auto previous = win::ui::setMessageBoxPresenter([&](const win::ui::MessageBoxRequest& box) {
        if (box.text.rfind(completed, 0) == 0) ++completions;
        return box.defaultResult();
    });
    for (const Case& run : cases) {
        SCOPED_TRACE(run.font.toStdString());
        QTimer::singleShot(0, [&] {
            win::ui::qt::DialogWindow* dialog = ui_.frontWindow();
            if (dialog == nullptr) {
                ADD_FAILURE() << "no dialog opened";
                return;
            }
            auto* fonts = qobject_cast<QComboBox*>(dialog->widgetOf(c::kFontList));
            auto* format = qobject_cast<QComboBox*>(dialog->widgetOf(c::kFormat));
            auto* execute = qobject_cast<QAbstractButton*>(dialog->widgetOf(c::kExecute));
            if (fonts != nullptr && format != nullptr && execute != nullptr && fonts->findText(run.font) >= 0) {
                const int font = fonts->findText(run.font);
                fonts->setCurrentIndex(font);
                emit fonts->activated(font);  // what a pick in the list sends
                format->lineEdit()->setFocus();
                format->lineEdit()->selectAll();
                QInputMethodEvent typed;  // Japanese text comes as an input method's commit
                typed.setCommitString(run.format);
                QCoreApplication::sendEvent(format->lineEdit(), &typed);
                QTest::mouseClick(execute, Qt::LeftButton);
            } else {
                ADD_FAILURE() << "no font list, format or execute button, or no such font";
            }
            if (ui_.frontWindow() == dialog) QTest::keyClick(dialog, Qt::Key_Escape);
        });
        // Ends a dialog left open by a failed check; the watch ends with this run.
        QTimer watch;
        watch.setSingleShot(true);
        QObject::connect(&watch, &QTimer::timeout, [this] {
            if (win::ui::qt::DialogWindow* dialog = ui_.frontWindow()) dialog->dialog().endDialog(win::ui::kIdCancel);
        });
        watch.start(60000);
        const int before = completions;
        pluginMenu()->actions().front()->trigger();
        EXPECT_EQ(completions, before + 1) << "the run completed";
        EXPECT_EQ(window_->statusBar()->currentMessage().toStdString(), run.statusBar);
    }
    win::ui::setMessageBoxPresenter(previous);
}

TEST_F(MainWindowTest, SaveAsWritesAValidCopyThatBecomesTheDocumentsFile) {
    ASSERT_EQ(window_->openFile(QString::fromStdString(path_), true), "");
    const std::string copy = dir_.file("copy.pdf");
    ASSERT_EQ(window_->saveAs(QString::fromStdString(copy), true), "");
    EXPECT_EQ(quillmark::testing::runTool("qpdf --check " + quillmark::testing::shellQuote(copy)).exitCode, 0);
    EXPECT_TRUE(window_->windowTitle().startsWith(QStringLiteral("copy.pdf")));
    EXPECT_EQ(window_->save(true), "");
    EXPECT_EQ(window_->view().pageCount(), 2);
}

// The action of the File menu with this caption.
QAction* fileAction(MainWindow& window, const QString& caption) {
    QMenu* file = window.hostMenu("File");
    if (file == nullptr) return nullptr;
    emit file->aboutToShow();
    for (QAction* action : file->actions()) {
        if (action->text() == caption) return action;
    }
    return nullptr;
}

TEST_F(MainWindowTest, UnsavedChangesAreNeverDiscardedWithoutAsking) {
    ASSERT_EQ(window_->openFile(QString::fromStdString(path_), true), "");
    host_.documents().activeView()->document->engine->markModified();
    QAction* close = fileAction(*window_, QStringLiteral("閉じる(&C)"));
    ASSERT_NE(close, nullptr);

    QString asked;
    whenModalOpens([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        asked = box->text();
        box->button(QMessageBox::Cancel)->click();
    });
    close->trigger();
    EXPECT_EQ(asked, QStringLiteral("変更を保存しますか？"));
    EXPECT_NE(host_.documents().activeView(), nullptr) << "cancel keeps the document";

    whenModalOpens([](QWidget* modal) { qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Discard)->click(); });
    close->trigger();
    EXPECT_EQ(host_.documents().activeView(), nullptr);
}

TEST_F(MainWindowTest, SaveAsStartsAtTheDocumentsNameAndAddsPdf) {
    ASSERT_EQ(window_->openFile(QString::fromStdString(path_), true), "");
    QString offered;
    whenModalOpens([&](QWidget* modal) {
        auto* chooser = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(chooser, nullptr);
        offered = chooser->selectedFiles().value(0);
        chooser->selectFile(QString::fromStdString(dir_.file("renamed")));
        static_cast<QDialog*>(chooser)->accept();
    });
    QAction* saveAs = fileAction(*window_, QStringLiteral("名前を付けて保存(&A)..."));
    ASSERT_NE(saveAs, nullptr);
    saveAs->trigger();
    EXPECT_EQ(offered, QString::fromStdString(path_));
    EXPECT_TRUE(std::filesystem::exists(dir_.file("renamed.pdf")));
    EXPECT_EQ(MainWindow::saveAsTarget(QStringLiteral("/a/b.PDF")), QStringLiteral("/a/b.PDF"));
}

TEST_F(MainWindowTest, ANameTheCodePageCannotCarryIsRefusedWithTheCharacter) {
    const std::string cafe = dir_.file("café.pdf");
    quillmark::testing::writePdf(cafe, {FixturePage{}});
    const std::string why = window_->openFile(QString::fromStdString(cafe), true);
    EXPECT_NE(why.find("「é」(U+00E9)"), std::string::npos) << why;
    EXPECT_EQ(host_.documents().activeView(), nullptr);
}


// After a numbering run the File menu's "ログを保存..." saves the run's log as the command line writes
// it: one record for the document, not saved until the user saves it, then saved.
TEST_F(MainWindowTest, TheLogOfARunIsSavedAsCsvFromTheFileMenu) {
    ASSERT_EQ(window_->openFile(QString::fromStdString(path_), true), "");
    QAction* saveLog = fileAction(*window_, QStringLiteral("ログを保存(&L)..."));
    ASSERT_NE(saveLog, nullptr);
    EXPECT_FALSE(saveLog->isEnabled()) << "no run yet";
    auto previous = win::ui::setMessageBoxPresenter([](const win::ui::MessageBoxRequest& box) { return box.defaultResult(); });
    QTimer::singleShot(0, [&] {
        win::ui::qt::DialogWindow* dialog = ui_.frontWindow();
        if (dialog == nullptr) {
            ADD_FAILURE() << "no dialog opened";
            return;
        }
        testing::pickFontAndExecute(*dialog, QStringLiteral("IPAexゴシック"));
        if (ui_.frontWindow() == dialog) QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // Ends a dialog left open by a failed check; the watch ends with this run.
    QTimer watch;
    watch.setSingleShot(true);
    QObject::connect(&watch, &QTimer::timeout, [this] {
        if (win::ui::qt::DialogWindow* dialog = ui_.frontWindow()) dialog->dialog().endDialog(win::ui::kIdCancel);
    });
    watch.start(60000);
    pluginMenu()->actions().front()->trigger();
    win::ui::setMessageBoxPresenter(previous);

    EXPECT_TRUE(fileAction(*window_, QStringLiteral("ログを保存(&L)..."))->isEnabled());
    const std::vector<tables::RunLogRow> rows = window_->runLog().rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].file, path_);
    EXPECT_EQ(rows[0].pagesStamped, 2);
    EXPECT_EQ(rows[0].pageCount, 2);
    EXPECT_FALSE(rows[0].saved);
    EXPECT_EQ(rows[0].reason, "まだ保存されていません");

    ASSERT_EQ(window_->save(true), "");
    const std::string log = dir_.file("run log.csv");
    ASSERT_EQ(window_->runLog().saveTo(QString::fromStdString(log)), "");
    const std::string expected = "\xEF\xBB\xBF" "file,first_text,last_text,pages_stamped,page_count,outcome,reason,dry_run\r\n" +
                                 path_ + "," + rows[0].firstText + "," + rows[0].lastText + ",2,2,saved,,no\r\n";
    EXPECT_EQ(testsupport::readFileBytes(log), expected);
}

}  // namespace
}  // namespace hostapp::gui
