// The main window as a PDF viewer: continuous pages, the keys that move through them, zoom and
// fit, the page indicator, files dropped onto the window, the files opened last, the window's
// size and place, menu access keys and the plug-in's shortcuts.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

#include "hostapp/gui/support/gui_rig.h"
#include "hostsdk/menu_shortcut.h"
#include "tables/host_tables.h"

namespace hostapp::gui {
namespace {

using testing::eventually;

using DocumentViewerTest = testing::GuiRig;

// The status-bar label is found by object name; the result is null when no child has that name.
QLabel* statusLabel(MainWindow& window, const char* name) {
    return window.findChild<QLabel*>(QString::fromLatin1(name));
}

TEST_F(DocumentViewerTest, KeysMoveThroughContinuousPagesAndTheIndicatorFollows) {
    window_->resize(700, 600);
    window_->show();
    // openFile returns an empty string on success and a reason otherwise.
    ASSERT_EQ(window_->openFile(QString::fromStdString(writePages("five.pdf", 5)), true), "");
    DocumentView& view = window_->view();
    EXPECT_EQ(view.pageMode(), QPdfView::PageMode::MultiPage);
    EXPECT_EQ(window_->pageIndicator(), QStringLiteral("1 / 5"));
    struct Step {
        Qt::Key key;
        QString indicator;
    };
    // The steps run in order, each starting from the page the last one left: End to 5, PageUp to
    // 4, Home to 1, PageDown to 2 and 3, then PageUp back to 2.
    const Step steps[] = {
        {Qt::Key_End, QStringLiteral("5 / 5")},      {Qt::Key_PageUp, QStringLiteral("4 / 5")},
        {Qt::Key_Home, QStringLiteral("1 / 5")},     {Qt::Key_PageDown, QStringLiteral("2 / 5")},
        {Qt::Key_PageDown, QStringLiteral("3 / 5")}, {Qt::Key_PageUp, QStringLiteral("2 / 5")},
    };
    // The view needs the focus, or the key clicks would not reach it.
    view.setFocus();
    for (const Step& step : steps) {
        SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
        QTest::keyClick(&view, step.key);
        EXPECT_EQ(window_->pageIndicator(), step.indicator);
        // The indicator's first field is one-based: for "2 / 5" it is 2, while currentPage() gives
        // 1.
        EXPECT_EQ(view.currentPage() + 1, step.indicator.section(QChar(' '), 0, 0).toInt());
    }
    // Scrolling by hand moves the indicator as well: the last page is at the bottom.
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    EXPECT_EQ(window_->pageIndicator(), QStringLiteral("5 / 5"));
}

TEST_F(DocumentViewerTest, ZoomAndFitModesChangeTheScaleShownInTheStatusBar) {
    window_->resize(700, 600);
    window_->show();
    ASSERT_EQ(window_->openFile(QString::fromStdString(path_), true), "");
    DocumentView& view = window_->view();
    QLabel* zoom = statusLabel(*window_, "zoomIndicator");
    ASSERT_NE(zoom, nullptr);

    view.showActualSize();
    EXPECT_EQ(zoom->text(), QStringLiteral("100%"));
    // Each Ctrl+Plus scales by 1.25 and each Ctrl+Minus divides by it: 100 gives 125, then 100,
    // then 80.
    QTest::keySequence(window_->windowHandle(), QKeySequence(Qt::CTRL | Qt::Key_Plus));
    EXPECT_EQ(zoom->text(), QStringLiteral("125%"));
    QTest::keySequence(window_->windowHandle(), QKeySequence(Qt::CTRL | Qt::Key_Minus));
    QTest::keySequence(window_->windowHandle(), QKeySequence(Qt::CTRL | Qt::Key_Minus));
    EXPECT_EQ(zoom->text(), QStringLiteral("80%"));

    // Fit to width: the page fills the view's width; the whole page: it fits its height too.
    const double pixelsPerPoint = QGuiApplication::primaryScreen()->logicalDotsPerInch() / 72.0;
    view.fitWidth();
    const double widthZoom = view.effectiveZoom();
    EXPECT_EQ(view.zoomMode(), QPdfView::ZoomMode::FitToWidth);
    // 612 is the page width in points. At 96 dpi a point is 1.333 pixels, so the width zoom times
    // about 816 pixels must equal the viewport width less 12, give or take 2.
    EXPECT_NEAR(widthZoom * 612 * pixelsPerPoint, view.viewport()->width() - 12, 2.0);
    view.fitPage();
    EXPECT_LT(view.effectiveZoom(), widthZoom);
    // 792 is the page height in points; fitting the whole page must keep it within the viewport's
    // height.
    EXPECT_LE(view.effectiveZoom() * 792 * pixelsPerPoint, view.viewport()->height());
    // The label shows the effective zoom times 100, rounded to a whole percent.
    EXPECT_EQ(zoom->text(), QStringLiteral("%1%").arg(qRound(view.effectiveZoom() * 100)));
    // Zooming in from a fit mode starts from the scale shown.
    const double fitted = view.effectiveZoom();
    view.zoomIn();
    EXPECT_NEAR(view.effectiveZoom(), fitted * 1.25, 1e-9);
}

TEST_F(DocumentViewerTest, ThePagesAreDrawnSharpAtTheScreensDevicePixelRatio) {
    window_->show();
    ASSERT_EQ(window_->openFile(QString::fromStdString(path_), true), "");
    DocumentView& view = window_->view();
    view.showActualSize();
    // Pages are drawn after the show, so the test waits until at least 260×260 pixels are inked.
    ASSERT_TRUE(eventually([&] { return testing::inkedPixels(view.viewport()->grab().toImage()) > 260 * 260; }));
    const QPixmap shown = view.viewport()->grab();
    EXPECT_EQ(shown.devicePixelRatio(), view.devicePixelRatioF());
    // The square's edges are sharp: on the paper, a row through it goes from white to blue and
    // back with at most one blended pixel at each edge.
    const QImage image = shown.toImage();
    const int y = image.height() / 3;
    // Both ends scan inward past the pixels around the paper until they reach its white, so the
    // count covers the paper alone.
    int first = 0, last = image.width() - 1;
    while (first < last && (image.pixel(first, y) & 0xFFFFFFu) != 0xFFFFFFu) ++first;
    while (last > first && (image.pixel(last, y) & 0xFFFFFFu) != 0xFFFFFFu) --last;
    int softPixels = 0, bluePixels = 0;
    for (int x = first; x <= last; ++x) {
        // Masking drops the alpha byte. Pure blue is counted as the square, and any other colour
        // that is not white counts as a blended pixel.
        const QRgb pixel = image.pixel(x, y) & 0xFFFFFFu;
        if (pixel == 0x0000FFu) ++bluePixels;
        else if (pixel != 0xFFFFFFu) ++softPixels;
    }
    EXPECT_GT(bluePixels, 260);
    // Two blended pixels allow one at each of the square's edges.
    EXPECT_LE(softPixels, 2);
}

TEST_F(DocumentViewerTest, APdfDroppedOnTheWindowOpensAndOtherFilesAreRefused) {
    window_->show();
    const std::string other = writePages("dropped.pdf", 3);
    const std::string text = dir_.file("notes.txt");
    std::ofstream(text) << "not a pdf";
    struct Case {
        std::vector<std::string> files;
        bool accepted;
    };
    // A text file alone is refused, but one PDF among the dropped files is enough for the drop to
    // be accepted.
    const Case cases[] = {{{text}, false}, {{text, other}, true}};
    for (const Case& drop : cases) {
        QMimeData data;
        QList<QUrl> urls;
        for (const std::string& file : drop.files) urls << QUrl::fromLocalFile(QString::fromStdString(file));
        data.setUrls(urls);
        const QPoint at = window_->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The event is marked ignored before it is sent, so isAccepted() shows only what the
        // window's handler decided.
        enter.ignore();
        QCoreApplication::sendEvent(window_.operator->(), &enter);
        EXPECT_EQ(enter.isAccepted(), drop.accepted);
        if (!drop.accepted) continue;
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window_.operator->(), &dropped);
        // The dropped file opens later than the drop, so the test waits until its three pages are
        // counted.
        ASSERT_TRUE(eventually([&] { return window_->view().pageCount() == 3; }));
        EXPECT_TRUE(window_->windowTitle().startsWith(QStringLiteral("dropped.pdf")));
    }
}

TEST_F(DocumentViewerTest, TheFilesOpenedLastAreOfferedNewestFirstInTheNextSession) {
    const std::string second = writePages("second.pdf", 1);
    ASSERT_EQ(window_->openFile(QString::fromStdString(path_), true), "");
    ASSERT_EQ(window_->openFile(QString::fromStdString(second), true), "");
    // Opening path_ again must move it back to the front rather than list it twice, which leaves
    // two entries with path_ first.
    ASSERT_EQ(window_->openFile(QString::fromStdString(path_), true), "");
    reopenWindow();
    QMenu* recent = window_->findChild<QMenu*>(QStringLiteral("recentFiles"));
    ASSERT_NE(recent, nullptr);
    // The menu is filled when it is about to show, so the signal is emitted by hand before its
    // actions are read.
    emit recent->aboutToShow();
    std::vector<QString> entries;
    for (QAction* action : recent->actions()) {
        if (!action->isSeparator()) entries.push_back(action->text());
    }
    ASSERT_EQ(entries.size(), 3u);  // two files and the entry that clears the list
    EXPECT_EQ(entries[0], QStringLiteral("&1 ") + QString::fromStdString(path_));
    EXPECT_EQ(entries[1], QStringLiteral("&2 ") + QString::fromStdString(second));
    // Picking one opens it.
    recent->actions()[1]->trigger();
    EXPECT_TRUE(window_->windowTitle().startsWith(QStringLiteral("second.pdf")));
}

TEST_F(DocumentViewerTest, TheWindowFitsTheScreenAndKeepsItsSizeForTheNextSession) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(window_->width(), available.width());
    EXPECT_LE(window_->height(), available.height());
    EXPECT_TRUE(available.contains(window_->geometry()));
    window_->show();
    window_->resize(available.width() / 2, available.height() / 2);
    // The short wait lets the resize take effect before the size is read and stored by close().
    QTest::qWait(1);
    const QSize chosen = window_->size();
    ASSERT_TRUE(window_->close());
    reopenWindow();
    EXPECT_EQ(window_->size(), chosen);
}

TEST_F(DocumentViewerTest, MenusHaveAccessKeysAndAnEmptyEditMenuIsNotShown) {
    std::vector<QString> shown;
    for (QAction* action : window_->menuBar()->actions()) {
        if (action->isVisible()) shown.push_back(action->text());
    }
    // The list has no Edit menu because an empty one stays hidden.
    EXPECT_EQ(shown, (std::vector<QString>{QStringLiteral("ファイル(&F)"), QStringLiteral("表示(&V)"), QStringLiteral("文書(&D)"),
                                           QStringLiteral("プラグイン(&P)"), QStringLiteral("ヘルプ(&H)")}));
    for (const QString& title : shown) {
        // mnemonic() is empty unless the title holds an & before a letter.
        EXPECT_FALSE(QKeySequence::mnemonic(title).isEmpty()) << title.toStdString();
    }
    QMenu* plugin = pluginMenu();
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->menuAction()->text(), QStringLiteral("&Quillmark"));
}

// An item a plug-in registers with a shortcut key runs from the keyboard.
TEST_F(DocumentViewerTest, APluginsItemWithAShortcutKeyGetsIt) {
    const hostsdk::AcroViewTable& view = tables::acroViewTable();
    struct Case {
        char key;
        std::uint32_t flags;
        QKeySequence expected;
    };
    // A key alone gets Ctrl. The shift flag adds Shift, and NoControl with Alt swaps Ctrl for Alt.
    // A key of 0 gives no shortcut at all.
    const Case cases[] = {{'k', 0, QKeySequence(Qt::CTRL | Qt::Key_K)},
                          {'7', hostsdk::kShortcutShift, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_7)},
                          {'M', hostsdk::kShortcutNoControl | hostsdk::kShortcutAlt, QKeySequence(Qt::ALT | Qt::Key_M)},
                          {0, 0, QKeySequence()}};
    hostsdk::Menu extensions = view.acquireMenu(view.menuBar(), hostsdk::kMenuExtensions);
    std::vector<hostsdk::MenuItem> items;
    for (const Case& c : cases) {
        // The name takes items.size() before the push, giving TEST:Shortcut0 to 3, which are the
        // object names looked up below.
        const std::string name = "TEST:Shortcut" + std::to_string(items.size());
        hostsdk::MenuItem item = view.createMenuItem("Shortcut", name.c_str(), nullptr, nullptr, hostsdk::kFalse, c.key,
                                                     c.flags, nullptr);
        view.addMenuItem(extensions, item, hostsdk::kMenuPositionEnd);
        items.push_back(item);
    }
    // Items added through the table get their actions and shortcuts only when the window rebuilds
    // its commands.
    window_->rebuildCommands();
    for (std::size_t i = 0; i < items.size(); ++i) {
        QAction* action = window_->findChild<QAction*>(QStringLiteral("TEST:Shortcut%1").arg(i));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->shortcut(), cases[i].expected) << i;
    }
    // Each item is removed from its menu before it is released, and the menu is released last.
    for (hostsdk::MenuItem item : items) {
        view.removeMenuItem(item);
        view.releaseMenuItem(item);
    }
    view.releaseMenu(extensions);
}

}  // namespace
}  // namespace hostapp::gui
