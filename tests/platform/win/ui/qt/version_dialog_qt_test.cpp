// The version dialog in the Qt backend as it is designed: white, the maker's name and address in
// blue, the title and the maker's name in the fonts the dialog gives them, the hand over the link,
// and the address on one line.
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include "dialogs/version_dialog.h"
#include "platform/win/ui/qt/support/qt_application.h"
#include "platform/win/ui/qt/support/shown_dialog.h"
#include "resources/version_dialog_ids.h"
#include "win/ui/backend.h"
#include "win/ui/qt/qt_backend.h"
#include "win/ui/qt/static_text.h"
#include "support/plugin_layers.h"

namespace quillmark {
namespace {

using namespace quillmark::resources;
using win::ui::qt::DialogWindow;

const QColor kWhite(255, 255, 255);
const QColor kLinkBlue(0, 0, 205);

// Pixels of an image in a colour near `colour`.
int pixelsNear(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) < 40 && std::abs(pixel.green() - colour.green()) < 40 &&
                std::abs(pixel.blue() - colour.blue()) < 40) {
                ++count;
            }
        }
    }
    return count;
}

class QtVersionDialogTest : public ::testing::Test {
protected:
    void SetUp() override { QUILLMARK_REQUIRE_QT(); }

    void show(const std::function<void(DialogWindow&)>& look) {
        win::ui::qt::QtBackend ui;
        win::ui::BackendInstallation installed(ui);
        dialogs::CVersionDialog dialog;
        win::ui::qt::testing::showDialog(ui, dialog, look);
    }
};

TEST_F(QtVersionDialogTest, WhiteDialogBlueMakerTextsAndTheDialogsFonts) {
    show([](DialogWindow& w) {
        const QImage shot = w.grab().toImage();
        // The background is the dialog's white brush, under the texts as well.
        EXPECT_EQ(w.palette().color(QPalette::Window), kWhite);
        EXPECT_GT(pixelsNear(shot, kWhite), shot.width() * shot.height() / 2);
        for (int id : {kIdcProductTitle, kIdcVersionLine, kIdcMakerName, kIdcMakerLink}) {
            const QRect at = w.widgetOf(id)->geometry();
            EXPECT_EQ(shot.pixelColor(at.topLeft()), kWhite) << id;
        }
        // The maker's name and address are blue; the title and the version line keep the text colour.
        for (int id : {kIdcMakerName, kIdcMakerLink}) {
            QWidget* label = w.widgetOf(id);
            EXPECT_EQ(label->palette().color(QPalette::WindowText), kLinkBlue) << id;
            EXPECT_GT(pixelsNear(shot.copy(label->geometry()), kLinkBlue), 10) << id;
        }
        for (int id : {kIdcProductTitle, kIdcVersionLine}) {
            const QImage text = shot.copy(w.widgetOf(id)->geometry());
            EXPECT_EQ(pixelsNear(text, kLinkBlue), 0) << id;
            EXPECT_GT(pixelsNear(text, QColor(0, 0, 0)), 10) << id;
        }
        // Both logos show, on the white.
        int logos = 0;
        for (const win::ui::ControlState& control : w.dialog().controls()) {
            if (control.kind() != win::ui::ControlKind::Picture) continue;
            auto* picture = qobject_cast<QLabel*>(w.widgetOf(control));
            ASSERT_NE(picture, nullptr);
            EXPECT_FALSE(picture->pixmap().isNull()) << control.layout->imageId;
            EXPECT_GT(pixelsNear(shot.copy(picture->geometry()), QColor(255, 0, 0)), 4) << control.layout->imageId;
            ++logos;
        }
        EXPECT_EQ(logos, 2);
        // The push buttons keep their own face.
        EXPECT_NE(w.widgetOf(kIdcVersionHelp)->palette().color(QPalette::Button), kWhite);

        // The title: a bold face of 24 pixels from ascent to descent; the maker's name bold.
        const QFont title = w.widgetOf(kIdcProductTitle)->font();
        EXPECT_TRUE(QFontInfo(title).bold());
        const QFontMetricsF titleMetrics(title);
        EXPECT_NEAR(titleMetrics.ascent() + titleMetrics.descent(), 24.0, 1.5);
        EXPECT_NE(QFontInfo(title).family(), QFontInfo(w.font()).family());
        const QFont maker = w.widgetOf(kIdcMakerName)->font();
        EXPECT_TRUE(QFontInfo(maker).bold());
        const QFontMetricsF makerMetrics(maker);
        EXPECT_NEAR(makerMetrics.ascent() + makerMetrics.descent(), 14.0, 1.5);
        // The version line keeps the dialog's font.
        EXPECT_EQ(QFontInfo(w.widgetOf(kIdcVersionLine)->font()).family(), QFontInfo(w.font()).family());
        EXPECT_FALSE(QFontInfo(w.widgetOf(kIdcVersionLine)->font()).bold());
    });
}

TEST_F(QtVersionDialogTest, TheHandOverTheLinkOnly) {
    show([](DialogWindow& w) {
        const auto enter = [](QWidget* widget) {
            const QPointF inside(2, 2);
            QEnterEvent event(inside, widget->mapTo(widget->window(), inside), widget->mapToGlobal(inside));
            QCoreApplication::sendEvent(widget, &event);
        };
        QWidget* link = w.widgetOf(kIdcMakerLink);
        enter(link);
        EXPECT_TRUE(link->testAttribute(Qt::WA_SetCursor));
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
        for (int id : {kIdcMakerName, kIdcVersionLine, kIdcVersionOk}) {
            QWidget* other = w.widgetOf(id);
            enter(other);
            EXPECT_FALSE(other->testAttribute(Qt::WA_SetCursor)) << id;
        }
    });
}

TEST_F(QtVersionDialogTest, TheAddressStaysOnOneLineAndTheTooltipHoldsItWhole) {
    show([](DialogWindow& w) {
        auto* link = dynamic_cast<win::ui::qt::StaticText*>(w.widgetOf(kIdcMakerLink));
        ASSERT_NE(link, nullptr);
        EXPECT_FALSE(link->wordWrap());
        EXPECT_EQ(link->text(), QStringLiteral("URL: ") + QString::fromLatin1(kMakerWebAddress));
        // One line high, and as wide as the dialog leaves it: the address begins with its host.
        EXPECT_LE(link->height(), 2 * QFontMetrics(link->font()).height() - 1);
        EXPECT_GE(link->geometry().right(), w.templateRect(kIdcMakerLink).right());
        EXPECT_LE(link->geometry().right(), w.width());
        const QImage shot = link->grab().toImage();
        int inked = 0;  // columns with blue in them: the text runs across the control
        for (int x = 0; x < shot.width(); ++x) {
            for (int y = 0; y < shot.height(); ++y) {
                if (shot.pixelColor(x, y).blue() > 150 && shot.pixelColor(x, y).red() < 100) {
                    ++inked;
                    break;
                }
            }
        }
        EXPECT_GT(inked, shot.width() / 2);
        if (link->isElided()) {
            QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), link->mapToGlobal(QPoint(2, 2)));
            QCoreApplication::sendEvent(link, &help);
            EXPECT_EQ(QToolTip::text(), link->text());
        }
    });
}

}  // namespace
}  // namespace quillmark

