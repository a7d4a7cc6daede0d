// Pictures of the interactive host for the documentation (docs/screenshots/, see
// testing::screenshotFile): the main window with a stamped document. They are made on the offscreen platform with the scale factor pinned
// to 1 and the interface font pinned to the Japanese UI font the dialogs use.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>

#include "hostapp/gui/support/gui_rig.h"
#include "integration/support/pdf_files.h"

namespace hostapp::gui {
namespace {

using quillmark::testing::FixturePage;
using quillmark::testing::Rect;
using testing::eventually;

// A page of a memo: a heading bar and grey lines of text.
FixturePage memoPage() {
    std::string content = "0.2 0.3 0.6 rg 72 740 300 18 re f 0.55 g";
    for (int line = 0; line < 24; ++line) {
        content += " 72 " + std::to_string(700 - line * 24) + " " + std::to_string(line % 5 == 4 ? 260 : 450) + " 8 re f";
    }
    return FixturePage{content, Rect{0, 0, 595, 842}};
}

using ScreenshotTest = testing::GuiRig;

TEST_F(ScreenshotTest, TheMainWindowWithAStampedDocument) {
    const std::string memo = dir_.file("会議メモ.pdf");
    quillmark::testing::writePdf(memo, {memoPage(), memoPage(), memoPage()});
    const std::string stamped = dir_.file("会議メモ_番号付き.pdf");
    using quillmark::testing::shellQuote;
    const auto run = quillmark::testing::runTool(
        "QUILLMARK_REGISTRY_DIR=" + shellQuote(dir_.file("cli-registry")) + " " QUILLMARK_CLI_PATH " number " +
        shellQuote(memo) + " -o " + shellQuote(stamped) + " --font IPAexGothic --size 14 --footer --center --format " +
        shellQuote("第 %page% 頁／全 %total% 頁"));
    ASSERT_EQ(run.exitCode, 0) << run.output;

    window_->setFont(QFont(QStringLiteral("MS UI Gothic"), 9));
    window_->resize(720, 540);
    window_->show();
    ASSERT_EQ(window_->openFile(QString::fromStdString(stamped), true), "");
    window_->view().fitPage();
    window_->view().goToPage(1);
    ASSERT_TRUE(eventually([&] { return window_->view().pageText(1).contains(QStringLiteral("第 2 頁")); }));
    // The pages are rendered in the background: the picture is taken once they are drawn.
    QImage image;
    const QRect viewArea(window_->view().mapTo(window_.operator->(), QPoint(0, 0)), window_->view().size());
    ASSERT_TRUE(eventually([&] {
        image = window_->grab().toImage();
        return testing::darkPixels(image.copy(viewArea)) > 300;
    }));
    EXPECT_EQ(image.size(), window_->size());
    EXPECT_EQ(window_->pageIndicator(), QStringLiteral("2 / 3"));
    EXPECT_TRUE(image.save(QString::fromStdString(testing::screenshotFile("main_window.png"))));
}

}  // namespace
}  // namespace hostapp::gui
