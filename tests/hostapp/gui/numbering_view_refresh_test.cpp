// A numbering run made in the plug-in's dialog as a user makes it (a font, footer, centre, 実行,
// はい): the main window's view shows the new numbers and the title marks the unsaved change at
// once, while the dialog is still open; saving takes the mark away.
#include <functional>
#include <memory>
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
    // The messages of the run: the confirmation is answered with its Yes button (はい), the note
    // of the backup and the completion message with OK.
    QStringList messages;
    auto answerBoxes = std::make_shared<std::function<void(QWidget*)>>();
    *answerBoxes = [&messages, answerBoxes](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) return;
        messages << box->text();
        const bool done = box->text().startsWith(QStringLiteral("ページナンバリングが完了しました。"));
        QAbstractButton* button = box->button(QMessageBox::Yes) != nullptr ? box->button(QMessageBox::Yes)
                                                                            : box->button(QMessageBox::Ok);
        if (!done) testing::whenModalOpens(*answerBoxes);
        if (button != nullptr) button->click();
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
        testing::whenModalOpens(*answerBoxes);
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
    *answerBoxes = nullptr;
    ASSERT_EQ(messages.size(), 3) << messages.join(QChar('|')).toStdString();
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("ページナンバリングを行います。")));
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("以下のファイル名でバックアップを作成しました。")));
    EXPECT_TRUE(messages[2].startsWith(QStringLiteral("ページナンバリングが完了しました。")));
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
