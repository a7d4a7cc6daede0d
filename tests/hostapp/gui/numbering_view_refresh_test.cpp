// A numbering run made in the plug-in's dialog as a user makes it (a font, footer, centre, 実行,
// はい): the main window's view shows the new numbers and the title marks the unsaved change at
// once, while the dialog is still open; saving takes the mark away.
#include <string>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "cli/dialog_controls.h"
#include "hostapp/gui/support/gui_rig.h"

namespace hostapp::gui {
namespace {

namespace c = cli::controls;
using testing::clickControl;
using testing::eventually;

using NumberingViewRefreshTest = testing::GuiRig;

TEST_F(NumberingViewRefreshTest, TheViewAndTitleShowTheStampWhileTheDialogIsStillOpen) {
    window_->show();
    ASSERT_EQ(window_->openFile(QString::fromStdString(path_), true), "");
    DocumentView& view = window_->view();
    ASSERT_FALSE(view.pageText(0).contains(QStringLiteral("1 / 2")));
    // The confirmation is answered with its Yes button (はい), the completion message with OK.
    QString confirmation, completion;
    const auto answer = [](QWidget* modal, QMessageBox::StandardButton button, QString& text) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr || box->button(button) == nullptr) return;
        text = box->text();
        box->button(button)->click();
    };

    QString titleDuringDialog;
    QString firstPage, secondPage;
    int inkBefore = 0, inkAfter = 0;
    runPageNumbering([&](win::ui::qt::DialogWindow& dialog) {
        auto* fonts = qobject_cast<QComboBox*>(dialog.widgetOf(c::kFontList));
        auto* format = qobject_cast<QComboBox*>(dialog.widgetOf(c::kFormat));
        ASSERT_NE(fonts, nullptr);
        ASSERT_NE(format, nullptr);
        const int font = fonts->findText(QStringLiteral("IPAexゴシック"));
        ASSERT_GE(font, 0);
        fonts->setCurrentIndex(font);
        emit fonts->activated(font);
        clickControl(dialog, c::kFooter);
        clickControl(dialog, c::kAlignCenter);
        format->lineEdit()->selectAll();
        testing::typeInto(format->lineEdit(), QStringLiteral("- %page% / %total% -"));
        view.goToFirstPage();
        inkBefore = testing::darkPixels(view.viewport()->grab().toImage());
        testing::whenModalOpens([&](QWidget* box) {
            answer(box, QMessageBox::Yes, confirmation);
            testing::whenModalOpens([&](QWidget* done) { answer(done, QMessageBox::Ok, completion); });
        });
        clickControl(dialog, c::kExecute);
        // The dialog stays open after the run; the view follows the document already.
        EXPECT_EQ(ui_.frontWindow(), &dialog);
        EXPECT_TRUE(eventually([&] { return view.pageText(1).contains(QStringLiteral("2 / 2")); }));
        firstPage = view.pageText(0);
        secondPage = view.pageText(1);
        titleDuringDialog = window_->windowTitle();
        view.goToFirstPage();
        eventually([&] { return testing::darkPixels(view.viewport()->grab().toImage()) > inkBefore; });
        inkAfter = testing::darkPixels(view.viewport()->grab().toImage());
    });
    EXPECT_TRUE(confirmation.startsWith(QStringLiteral("ページナンバリングを行います。"))) << confirmation.toStdString();
    EXPECT_TRUE(completion.startsWith(QStringLiteral("ページナンバリングが完了しました。"))) << completion.toStdString();
    EXPECT_TRUE(firstPage.contains(QStringLiteral("- 1 / 2 -"))) << firstPage.toStdString();
    EXPECT_TRUE(secondPage.contains(QStringLiteral("- 2 / 2 -"))) << secondPage.toStdString();
    EXPECT_GT(inkAfter, inkBefore) << "the stamp is drawn in the view";
    EXPECT_EQ(titleDuringDialog, QStringLiteral("square.pdf * - Quillmark"));
    // The file itself is untouched until the user saves; then the mark goes.
    EXPECT_EQ(quillmark::testing::runTool("pdftotext " + quillmark::testing::shellQuote(path_) + " -").output.find("1 / 2"),
              std::string::npos);
    ASSERT_EQ(window_->save(true), "");
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("square.pdf - Quillmark"));
    EXPECT_TRUE(view.pageText(0).contains(QStringLiteral("- 1 / 2 -")));
}

}  // namespace
}  // namespace hostapp::gui
