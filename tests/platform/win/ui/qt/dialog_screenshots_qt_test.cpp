// Screenshots of the plug-in's five dialogs as the Qt backend shows them on the offscreen platform
// (scale factor 1, the Japanese UI face of dialog_font.h), for a document of the real host. They
// go to $QUILLMARK_SCREENSHOT_DIR, else to screenshots/ in the build folder; docs/screenshots/
// holds the committed set (README: "Dialog screenshots").
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "dialogs/file_list_dialog.h"
#include "dialogs/name_replacement_dialog.h"
#include "dialogs/page_numbering_dialog.h"
#include "dialogs/page_size_list_dialog.h"
#include "dialogs/version_dialog.h"
#include "host/quillmark_pi_app.h"
#include "resources/resource_ids.h"
#include "integration/support/host_rig.h"
#include "integration/support/pdf_files.h"
#include "platform/win/ui/qt/support/qt_application.h"
#include "platform/win/ui/qt/support/shown_dialog.h"
#include "support/scoped_environment.h"
#include "support/temp_dir.h"
#include "win/sys/cp932.h"
#include "win/ui/backend.h"
#include "win/ui/qt/qt_backend.h"
#include "support/plugin_layers.h"

namespace quillmark {
namespace {

using testsupport::FixturePage;
using testsupport::Rect;
using win::ui::qt::DialogWindow;

// The environment variable is used only when it is set and not empty.
QString screenshotFolder() {
    const char* chosen = std::getenv("QUILLMARK_SCREENSHOT_DIR");
    return chosen != nullptr && *chosen != '\0' ? QString::fromLocal8Bit(chosen)
                                                : QStringLiteral(QUILLMARK_BINARY_DIR "/screenshots");
}

// The file name also gives the test its name, through the generator below.
struct Shot {
    const char* file;
    // Makes the dialog for `document`.
    std::function<std::unique_ptr<win::ui::Dialog>(hostsdk::Document)> make;
    // Fills it as a user would have before the screenshot.
    std::function<void(win::ui::Dialog&)> fill = [](win::ui::Dialog&) {};
};

const Shot kShots[] = {
    {"page_numbering_dialog.png",
     [](hostsdk::Document document) { return std::make_unique<dialogs::CPageNumberingDialog>(document); },
     [](win::ui::Dialog& dialog) { dialog.selectString(resources::kIdcFontList, -1, win::sys::utf8ToCp932("IPAexゴシック")); }},
    {"file_list_dialog.png", [](hostsdk::Document) { return std::make_unique<dialogs::CBatesNumberingDialog>(true); },
     [](win::ui::Dialog& dialog) {
         // The cast holds because this entry's make creates a CBatesNumberingDialog, and fill
         // receives that same dialog.
         auto& list = static_cast<dialogs::CBatesNumberingDialog&>(dialog);
         // Each row takes a path converted to code page 932 and two numbers.
         list.addFileRow(win::sys::utf8ToCp932("/書類/2026/契約書_第1版.pdf"), 12, 482133);
         list.addFileRow(win::sys::utf8ToCp932("/書類/2026/別紙A 見積書.pdf"), 3, 95310);
         list.addFileRow(win::sys::utf8ToCp932("/書類/2026/議事録（12月）.pdf"), 7, 201554);
     }},
    {"name_replacement_dialog.png",
     [](hostsdk::Document document) {
         auto dialog = std::make_unique<dialogs::CFnamePathmodDialog>();
         // This dialog takes its document through a member, not its constructor.
         dialog->document = document;
         return dialog;
     }},
    {"page_size_list_dialog.png",
     [](hostsdk::Document document) { return std::make_unique<dialogs::CPageSizeListDialog>(document, false); }},
    {"version_dialog.png", [](hostsdk::Document) { return std::make_unique<dialogs::CVersionDialog>(); }},
};

class DialogScreenshotTest : public ::testing::TestWithParam<Shot> {
protected:
    void SetUp() override {
        QUILLMARK_REQUIRE_QT();
        // theApp() is shared by every test, so settings and file-list state left by an earlier
        // test are reset first.
        host::theApp().settingsFileName.clear();
        host::theApp().fileList.fileCount = 0;
        // A4 portrait pages, one A3 landscape and one rotated: the page size list has three rows.
        std::vector<FixturePage> pages(4, FixturePage{"", Rect{0, 0, 595, 842}});
        pages.push_back(FixturePage{"", Rect{0, 0, 1191, 842}});
        pages.push_back(FixturePage{"", Rect{0, 0, 595, 842}, 90});
        path_ = dir_.file("report.pdf");
        testing::writePdf(path_, pages);
        // The host rig opens the written PDF. Every shot's make receives this document.
        document_ = rig_.open(path_);
    }
    void TearDown() override {
        // Only a document that was actually opened is closed.
        if (document_ != nullptr) rig_.close(document_);
    }

    testsupport::TempDir dir_;
    // dir_ is declared first, so it already exists when registry_ uses dir_.file, because members
    // are built in declaration order.
    testsupport::ScopedEnvironment registry_{"QUILLMARK_REGISTRY_DIR", dir_.file("registry")};
    testing::HostRig rig_;
    std::string path_;
    hostsdk::Document document_ = nullptr;
};

TEST_P(DialogScreenshotTest, WritesTheDialogAsShown) {
    const QString folder = screenshotFolder();
    // mkpath also creates any missing parent folders.
    ASSERT_TRUE(QDir().mkpath(folder)) << folder.toStdString();
    const QString file = folder + QChar('/') + QString::fromLatin1(GetParam().file);
    // An old file is removed first, so the exists check at the end shows this run wrote it.
    QFile::remove(file);

    win::ui::qt::QtBackend ui;
    win::ui::BackendInstallation installed(ui);
    const std::unique_ptr<win::ui::Dialog> dialog = GetParam().make(document_);
    win::ui::qt::testing::showDialog(ui, *dialog, [&](DialogWindow& window) {
        // fill runs once the window is shown, so its selections and rows are in the grab.
        GetParam().fill(*dialog);
        const QImage image = window.grab().toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.devicePixelRatio(), 1.0);
        EXPECT_EQ(image.size(), window.size());
        // Not blank: frames and text over the background.
        std::set<QRgb> colours;
        int dark = 0;
        // Every pixel is counted: distinct colours, and dark ones below grey level 96.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                colours.insert(image.pixel(x, y));
                if (qGray(image.pixel(x, y)) < 96) ++dark;
            }
        }
        EXPECT_GT(colours.size(), 10u);
        EXPECT_GT(dark, 300);
        // The image is converted to RGB32 before saving.
        EXPECT_TRUE(image.convertToFormat(QImage::Format_RGB32).save(file)) << file.toStdString();
    });
    EXPECT_TRUE(QFileInfo::exists(file));
}

// The name is the file name up to its first '.', without underscores: "page_numbering_dialog.png"
// becomes "pagenumberingdialog".
INSTANTIATE_TEST_SUITE_P(PluginDialogs, DialogScreenshotTest, ::testing::ValuesIn(kShots),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             std::string name;
                             for (const char* c = info.param.file; *c != '.'; ++c) {
                                 if (*c != '_') name += *c;
                             }
                             return name;
                         });

}  // namespace
}  // namespace quillmark
