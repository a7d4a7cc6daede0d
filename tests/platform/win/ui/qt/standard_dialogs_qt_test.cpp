// Qt's own dialogs as the backend shows them speak Japanese: the message boxes' buttons, the
// colour chooser, the file chooser. The file chooser's filter says its pattern once, and a message
// box is wide enough for its title.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>

#include "platform/win/ui/qt/support/qt_application.h"
#include "support/temp_dir.h"
#include "win/ui/backend.h"
#include "win/ui/message_box.h"
#include "win/ui/qt/qt_backend.h"
#include "win/ui/qt/qt_choosers.h"

namespace win::ui::qt {
namespace {

// Every text a user reads in a window: its title, labels, buttons, group titles, the items of
// its drop-down lists and the headings of its lists.
QStringList visibleTexts(QWidget& window) {
    QStringList texts{window.windowTitle()};
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->isVisible()) texts << label->text();
    }
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->isVisible()) texts << button->text();
    }
    for (QGroupBox* group : window.findChildren<QGroupBox*>()) texts << group->title();
    for (QComboBox* combo : window.findChildren<QComboBox*>()) {
        if (!combo->isVisible()) continue;
        for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    }
    for (QHeaderView* header : window.findChildren<QHeaderView*>()) {
        if (!header->isVisible() || header->model() == nullptr) continue;
        for (int i = 0; i < header->count(); ++i) {
            texts << header->model()->headerData(i, header->orientation()).toString();
        }
    }
    return texts;
}

// Texts with an English word in them (three or more Latin letters; "HTML" and "OK" are what the
// Japanese Windows dialogs show as well). Paths and file patterns are no words.
QStringList englishTexts(const QStringList& texts) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{3,}"));
    static const QRegularExpression pattern(QStringLiteral("\\*\\.[A-Za-z]+"));
    QStringList english;
    for (const QString& text : texts) {
        if (text.startsWith(QChar('/'))) continue;
        QString rest = text;
        rest.remove(QStringLiteral("HTML"));
        rest.remove(pattern);
        if (word.match(rest).hasMatch()) english << text;
    }
    return english;
}

class StandardDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { QUILLMARK_REQUIRE_QT(); }

    // Runs `open` with `look` handed the modal window it shows; `look` closes it.
    template <class Open>
    void whileShown(Open open, const std::function<void(QWidget&)>& look) {
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget* shown = QApplication::activeModalWidget();
            if (shown == nullptr) {
                ADD_FAILURE() << "nothing shown";
                return;
            }
            look(*shown);
            if (shown->isVisible()) shown->close();
        });
        timer.start(0);
        open();
    }

    QtBackend ui;
    BackendInstallation installed{ui};
};

TEST_F(StandardDialogsTest, MessageBoxButtonsAreJapaneseAndTheBoxHoldsItsTitle) {
    QStringList buttons;
    int width = 0, titleWidth = 0;
    whileShown([] { showMessageBox(nullptr, "1 / 8", "Quillmark", kMbYesNo | kMbIconQuestion); },
               [&](QWidget& shown) {
                   auto& box = static_cast<QMessageBox&>(shown);
                   for (QAbstractButton* button : box.buttons()) buttons << button->text();
                   width = box.width();
                   titleWidth = QFontMetrics(box.font()).horizontalAdvance(box.windowTitle());
                   box.button(QMessageBox::No)->click();
               });
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QString::fromUtf16(u"いいえ(&N)"), QString::fromUtf16(u"はい(&Y)")}));
    // The title, the frame's icon and its buttons (about 120 pixels) fit across the box.
    EXPECT_GE(width, titleWidth + 100);
}

TEST_F(StandardDialogsTest, QtsOwnStandardButtonsSpeakJapanese) {
    // As the desktop host's own boxes ask (save, discard or cancel), through Qt's catalogue.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Quillmark"), QStringLiteral("?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    QStringList texts;
    for (QAbstractButton* button : box.buttons()) texts << button->text();
    EXPECT_EQ(texts.size(), 5);
    EXPECT_TRUE(englishTexts(texts).isEmpty()) << texts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(texts.join(QString()).contains(QString::fromUtf16(u"保存"))) << texts.join(QStringLiteral(" | ")).toStdString();
}

TEST_F(StandardDialogsTest, ColourChooserSpeaksJapanese) {
    QStringList english;
    QString title;
    whileShown([] { runColorChooser({nullptr, Rgb{0, 0, 255}}, nullptr); },
               [&](QWidget& shown) {
                   title = shown.windowTitle();
                   english = englishTexts(visibleTexts(shown));
               });
    EXPECT_EQ(title, QString::fromUtf16(u"色の設定"));
    EXPECT_TRUE(english.isEmpty()) << english.join(QStringLiteral(" | ")).toStdString();
}

TEST_F(StandardDialogsTest, FileChoosersSpeakJapaneseAndNameTheirFilterOnce) {
    testsupport::TempDir dir;
    for (const bool saving : {false, true}) {
        QStringList english, filters;
        QString lookIn, fileName;
        whileShown(
            [&] {
                if (saving) {
                    runFileSaveChooser({nullptr, "", dir.path() + "/a.pdf", "(*.pdf)|*.pdf||", "pdf", true}, nullptr);
                } else {
                    FileOpenRequest request;
                    request.filter = "(*.pdf)|*.pdf||";
                    request.initialFolder = dir.path();
                    request.multipleSelection = true;
                    runFileOpenChooser(request, nullptr);
                }
            },
            [&](QWidget& shown) {
                auto& chooser = static_cast<QFileDialog&>(shown);
                english = englishTexts(visibleTexts(chooser));
                filters = chooser.nameFilters();
                lookIn = chooser.labelText(QFileDialog::LookIn);
                fileName = chooser.labelText(QFileDialog::FileName);
                chooser.reject();
            });
        EXPECT_TRUE(english.isEmpty()) << (saving ? "save: " : "open: ") << english.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(filters, QStringList{QStringLiteral("(*.pdf)")});
        EXPECT_EQ(lookIn, QString::fromUtf16(saving ? u"保存する場所(&I):" : u"ファイルの場所(&I):"));
        EXPECT_EQ(fileName, QString::fromUtf16(u"ファイル名(&N):"));
    }
}

TEST(FileFilterTest, PatternsAreAddedToALabelOnlyWhenItDoesNotShowThem) {
    const struct {
        const char* filter;
        QStringList expected;
    } cases[] = {
        {"(*.pdf)|*.pdf||", {QStringLiteral("(*.pdf)")}},
        {"PDF files (*.pdf)|*.pdf||", {QStringLiteral("PDF files (*.pdf)")}},
        {"PDF|*.pdf||", {QStringLiteral("PDF (*.pdf)")}},
        {"Logs|*.txt;*.log|All|*.*||", {QStringLiteral("Logs (*.txt *.log)"), QStringLiteral("All (*.*)")}},
        {"Logs (*.txt;*.log)|*.txt;*.log||", {QStringLiteral("Logs (*.txt;*.log)")}},
        {"Old (*.doc)|*.pdf||", {QStringLiteral("Old (*.doc) (*.pdf)")}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nameFiltersOf(c.filter), c.expected) << c.filter;
    }
}

}  // namespace
}  // namespace win::ui::qt
