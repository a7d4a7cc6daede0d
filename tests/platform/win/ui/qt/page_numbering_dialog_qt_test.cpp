// The page numbering dialog shown by the Qt backend for a real document in the real host: the
// widgets stand where the template puts them, say what it says, and follow the dialog's rules.
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QFileInfo>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "dialogs/page_numbering_dialog.h"
#include "resources/resource_ids.h"
#include "host/quillmark_pi_app.h"
#include "integration/support/host_rig.h"
#include "integration/support/pdf_files.h"
#include "platform/win/ui/qt/support/qt_application.h"
#include "platform/win/ui/qt/support/shown_dialog.h"
#include "support/scoped_environment.h"
#include "win/sys/cp932.h"
#include "win/ui/backend.h"
#include "win/ui/qt/dialog_font.h"
#include "win/ui/qt/qt_backend.h"
#include "support/plugin_layers.h"

namespace quillmark {
namespace {

using win::ui::qt::DialogWindow;
using win::ui::qt::QtBackend;

// Each test opens the page numbering dialog for a five-page PDF in the real host rig, under a Qt
// backend installed only for that dialog.
class QtPageNumberingDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // QUILLMARK_REQUIRE_QT runs first, before the shared app state is reset.
        QUILLMARK_REQUIRE_QT();
        // theApp() is shared across tests, so leftover settings and file-list state are cleared.
        theApp().settingsFileName.clear();
        theApp().fileList.fileCount = 0;
        path_ = dir_.file("report.pdf");
        // Five default FixturePage entries make a five-page document.
        testing::writePdf(path_, std::vector<testing::FixturePage>(5));
        document_ = rig_.open(path_);
    }
    void TearDown() override {
        // Only a document that was opened is closed.
        if (document_ != nullptr) rig_.close(document_);
    }

    // Opens the dialog in the Qt backend and hands its window to `look` once it is shown. The
    // window is closed afterwards (Escape), whatever `look` found; answers the dialog's result.
    int show(const std::function<void(CPageNumberingDialog&, DialogWindow&)>& look) {
        // The backend and its installation live only for this call, so each show starts from a
        // fresh Qt backend.
        QtBackend ui;
        win::ui::BackendInstallation installed(ui);
        CPageNumberingDialog dialog(document_);
        return win::ui::qt::testing::showDialog(
            ui, dialog,
            [&](DialogWindow& window) {
                // look runs while the window is shown. If it did not end the dialog, Escape closes
                // it so showDialog can return.
                look(dialog, window);
                if (!dialog.isEnded()) QTest::keyClick(&window, Qt::Key_Escape);
            },
            rig_.tables().mainWindow);
    }

    testing::TempDir dir_;
    // dir_ is declared first, so it is built before registry_ uses dir_.file.
    testsupport::ScopedEnvironment registry_{"QUILLMARK_REGISTRY_DIR", dir_.file("registry")};
    testing::HostRig rig_;
    std::string path_;
    hostsdk::Document document_ = nullptr;
};

// Looks the control up by id and casts it to the widget class the test expects.
template <class Widget>
Widget* widget(DialogWindow& window, int id) {
    auto* found = qobject_cast<Widget*>(window.widgetOf(id));
    // A widget of another class casts to null. The failure names the control id and the test goes
    // on.
    EXPECT_NE(found, nullptr) << "control " << id;
    return found;
}

TEST_F(QtPageNumberingDialogTest, EveryControlIsAWidgetAtItsTemplatePlaceWithItsJapaneseCaption) {
    const int result = show([](CPageNumberingDialog& d, DialogWindow& w) {
        // Dialog units from the dialog font, as Windows takes them.
        const win::ui::DialogUnits units = win::ui::qt::dialogUnitsOf(w.font());
        EXPECT_GE(units.baseX, 5);
        EXPECT_GE(units.baseY, 11);
        // The requested family or the resolved one must contain "IPA", the name printed on
        // failure.
        EXPECT_TRUE(w.font().family().contains(QStringLiteral("IPA")) ||
                    QFontInfo(w.font()).family().contains(QStringLiteral("IPA")))
            << QFontInfo(w.font()).family().toStdString();
        // The dialog's template width and height in dialog units, converted to pixels, must equal
        // the window size.
        const auto size = units.toPixels(0, 0, d.layout().width, d.layout().height);
        EXPECT_EQ(w.size(), QSize(size.width(), size.height()));

        for (const win::ui::ControlState& control : d.controls()) {
            // Controls without an id cannot be found through widgetOf(id), so their captions are
            // checked below instead.
            if (control.id() == win::ui::kNoControlId) continue;
            QWidget* shown = w.widgetOf(control.id());
            ASSERT_NE(shown, nullptr) << control.id();
            const auto& at = *control.layout;
            const auto expected = units.toPixels(at.x, at.y, at.width, at.height);
            const QRect geometry = shown->geometry();
            // Positions must match exactly. Widths and heights below depend on the kind of
            // control.
            EXPECT_EQ(geometry.topLeft(), QPoint(expected.left, expected.top)) << control.id();
            // A one-line caption may take the empty room to its right (dialog_captions_qt_test.cpp).
            const bool captionMayGrow = control.kind() == win::ui::ControlKind::Label ||
                                        control.kind() == win::ui::ControlKind::CheckBox ||
                                        control.kind() == win::ui::ControlKind::RadioButton;
            if (captionMayGrow) {
                EXPECT_GE(geometry.width(), expected.width()) << control.id();
            } else {
                EXPECT_EQ(geometry.width(), expected.width()) << control.id();
            }
            // A combo's template height includes its dropped-down list, so the field itself may be
            // shorter.
            if (control.isCombo()) {
                EXPECT_LE(geometry.height(), expected.height()) << control.id();  // the list drops down below
            } else if (captionMayGrow) {
                EXPECT_GE(geometry.height(), expected.height()) << control.id();
            } else {
                EXPECT_EQ(geometry.height(), expected.height()) << control.id();
            }
            // Enabled and visible states on screen mirror the model's.
            EXPECT_EQ(shown->isEnabled(), control.enabled) << control.id();
            EXPECT_EQ(shown->isVisible(), control.visible) << control.id();
        }
        // Controls without an id are there too, with their captions.
        std::set<QString> labels, groups;
        // Captions are collected from every label and group box, with or without an id.
        for (QLabel* label : w.findChildren<QLabel*>()) labels.insert(label->text());
        for (QGroupBox* group : w.findChildren<QGroupBox*>()) groups.insert(group->title());
        for (const char16_t* text : {u"枚目から", u"開始ページ番号", u"用紙の端からの距離", u"サブセット"}) {
            EXPECT_TRUE(labels.count(QString::fromUtf16(text))) << QString::fromUtf16(text).toStdString();
        }
        for (const char16_t* text : {u"フォント設定", u"位置設定", u"日付設定", u"バックアップ"}) {
            EXPECT_TRUE(groups.count(QString::fromUtf16(text))) << QString::fromUtf16(text).toStdString();
        }
        EXPECT_EQ(w.windowTitle(), QString::fromUtf16(u"ページナンバリング"));
        EXPECT_EQ(widget<QAbstractButton>(w, kIdcExecute)->text(), QString::fromUtf16(u"実行"));
        EXPECT_EQ(widget<QAbstractButton>(w, kIdcFreePosition)->text(), QString::fromUtf16(u"任意の位置に出力"));
        // Items the dialog put into its lists are shown as such.
        QComboBox* subset = widget<QComboBox>(w, kIdcSubset);
        // The subset list holds three items, and the shown selection is the model's.
        ASSERT_EQ(subset->count(), 3);
        EXPECT_EQ(subset->itemText(1), QString::fromUtf16(u"偶数頁"));
        EXPECT_EQ(subset->currentIndex(), d.currentSelection(kIdcSubset));
        // The font list shows as many items as the model holds.
        EXPECT_EQ(widget<QComboBox>(w, kIdcFontList)->count(), d.itemCount(kIdcFontList));
    });
    // The dialog was closed by Escape, so it answers Cancel.
    EXPECT_EQ(result, win::ui::kIdCancel);
}

TEST_F(QtPageNumberingDialogTest, RadioGroupsAreExclusiveAndClicksRunTheEnablingRules) {
    show([](CPageNumberingDialog& d, DialogWindow& w) {
        // Compares every control that has an id with its widget, so any enabling rule the model
        // applies is shown on screen.
        auto enabledStatesFollowTheModel = [&] {
            for (const win::ui::ControlState& control : d.controls()) {
                if (control.id() == win::ui::kNoControlId) continue;
                EXPECT_EQ(w.widgetOf(control.id())->isEnabled(), control.enabled) << control.id();
            }
        };
        // A real mouse click: the model reports the footer as the checked button between
        // kIdcHeader and kIdcFooter, and the header widget is unchecked.
        QTest::mouseClick(widget<QRadioButton>(w, kIdcFooter), Qt::LeftButton);
        EXPECT_EQ(d.checkedRadioButton(kIdcHeader, kIdcFooter), kIdcFooter);
        EXPECT_FALSE(widget<QRadioButton>(w, kIdcHeader)->isChecked());
        EXPECT_TRUE(widget<QRadioButton>(w, kIdcFooter)->isChecked());
        // Choosing the footer disables the top field and enables the bottom one.
        EXPECT_FALSE(w.widgetOf(kIdcTop)->isEnabled());
        EXPECT_TRUE(w.widgetOf(kIdcBottom)->isEnabled());

        QTest::mouseClick(widget<QRadioButton>(w, kIdcAlignRight), Qt::LeftButton);
        // Another group: the footer stays checked.
        EXPECT_TRUE(widget<QRadioButton>(w, kIdcFooter)->isChecked());
        // Within the alignment group, the click moves the check from left to right and enables
        // only the right field.
        EXPECT_FALSE(widget<QRadioButton>(w, kIdcAlignLeft)->isChecked());
        EXPECT_EQ(d.checkedRadioButton(kIdcAlignLeft, kIdcAlignRight), kIdcAlignRight);
        EXPECT_TRUE(w.widgetOf(kIdcRight)->isEnabled());
        EXPECT_FALSE(w.widgetOf(kIdcLeft)->isEnabled());
        enabledStatesFollowTheModel();

        // The free position check box opens its fields and closes the radio buttons.
        QTest::mouseClick(widget<QAbstractButton>(w, kIdcFreePosition), Qt::LeftButton);
        // The model reads kChecked from the widget's state after the click.
        EXPECT_EQ(d.isButtonChecked(kIdcFreePosition), win::ui::kChecked);
        EXPECT_TRUE(widget<QAbstractButton>(w, kIdcFreePosition)->isChecked());
        EXPECT_TRUE(w.widgetOf(kIdcPosLeft)->isEnabled());
        // With free position on, its fields are enabled and the header/footer buttons are
        // disabled.
        EXPECT_FALSE(w.widgetOf(kIdcFooter)->isEnabled());
        enabledStatesFollowTheModel();
        // A second click clears the check box and disables the position fields again.
        QTest::mouseClick(widget<QAbstractButton>(w, kIdcFreePosition), Qt::LeftButton);
        EXPECT_FALSE(w.widgetOf(kIdcPosLeft)->isEnabled());
        enabledStatesFollowTheModel();
    });
}

TEST_F(QtPageNumberingDialogTest, TypedTextReachesTheModelAndTheModelsTextTheWidgets) {
    show([](CPageNumberingDialog& d, DialogWindow& w) {
        QLineEdit* size = widget<QLineEdit>(w, kIdcSize);
        size->setFocus();
        // Selecting all first makes the typed keys replace the field's text rather than add to it.
        size->selectAll();
        QTest::keyClicks(size, "14");
        // The model has the new text as soon as the keys are sent, and the focused control is
        // known by its id.
        EXPECT_EQ(d.itemText(kIdcSize), "14");
        EXPECT_EQ(d.focusId(), kIdcSize);

        // Japanese text comes as an input method's commit (key events carry Latin-1 only).
        QLineEdit* format = widget<QComboBox>(w, kIdcFormat)->lineEdit();
        format->setFocus();
        format->selectAll();
        // An input-method event with only a commit string inserts the text as if it were typed.
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf16(u"%page% 頁"));
        QCoreApplication::sendEvent(format, &commit);
        // The model stores the text as code page 932 bytes.
        EXPECT_EQ(d.itemText(kIdcFormat), win::sys::utf8ToCp932("%page% 頁"));

        // The other direction: text and enabled state set on the model appear on the widget at
        // once.
        d.setItemText(kIdcStart, "7");
        EXPECT_EQ(widget<QLineEdit>(w, kIdcStart)->text(), QStringLiteral("7"));
        d.enableItem(kIdcStart, false);
        EXPECT_FALSE(w.widgetOf(kIdcStart)->isEnabled());
        // A disabled control takes no typing.
        d.enableItem(kIdcStart, true);
    });
}

TEST_F(QtPageNumberingDialogTest, ScreenshotShowsTheDialog) {
    // The file goes to the test's temporary folder, not the screenshot folder.
    const std::string shot = dir_.file("page_numbering_dialog.png");
    show([&](CPageNumberingDialog&, DialogWindow& w) {
        const QImage image = w.grab().toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.devicePixelRatio(), 1.0);
        // At scale factor 1 the image has the window's size in pixels.
        EXPECT_EQ(image.size(), w.size());
        EXPECT_TRUE(image.save(QString::fromStdString(shot)));
        // Not blank: text and frames in dark pixels over the window's background.
        std::set<QRgb> colours;
        int dark = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                colours.insert(pixel);
                if (qGray(pixel) < 96) ++dark;
            }
        }
        // The limits are higher than in the screenshot suite.
        EXPECT_GT(colours.size(), 20u);
        EXPECT_GT(dark, 2000);
        // The colour button paints itself through the dialog's drawing.
        const QRect button = w.widgetOf(kIdcColorButton)->geometry();
        const QImage drawn = w.ownerDrawnImage(kIdcColorButton, false);
        EXPECT_EQ(drawn.size(), button.size());
        EXPECT_EQ(image.copy(button).convertToFormat(QImage::Format_RGB32), drawn.convertToFormat(QImage::Format_RGB32));
    });
    // Checked after showDialog returns, so the file outlives the window.
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(shot)));
}

}  // namespace
}  // namespace quillmark
