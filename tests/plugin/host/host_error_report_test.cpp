/*
 * Tests how host errors are turned into a message. hostErrorReportText joins a fixed headline, a
 * details heading, a METHOD line and a DESC line. reportHostError asks the host's core table for
 * the code's text. It then shows one OK box with an error icon, owned by the view table's main
 * window, or by the window stored in the tables when no view table is installed. The fixture
 * installs tables whose entries point at TinyHost's static functions and swaps in a recording
 * message box presenter. TearDown restores the presenter and resets the tables.
 */
#include "host/host_error_report.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/host_tables.h"
#include "win/ui/message_box.h"
#include "support/plugin_layers.h"

namespace quillmark {
namespace {

// The Japanese literals of this file are code page 932 bytes, as the plug-in's are.
const std::string kHeadline = "AcrobatAPIで予期しないエラーが発生しました。処理を中断します。";

TEST(HostErrorReportText, ConcatenatesHeadlineDetailsMethodAndDescription) {
    EXPECT_EQ(host::hostErrorReportText("CPageNumberingDialog::OnBnClickedOk", "ページが見つかりません"),
              kHeadline + "\n\nエラー詳細\nMETHOD = [CPageNumberingDialog::OnBnClickedOk]\n" +
                  "DESC = [ページが見つかりません]\n");
    // Empty method and description strings still give the whole frame, with empty brackets.
    EXPECT_EQ(host::hostErrorReportText("", ""), kHeadline + "\n\nエラー詳細\nMETHOD = []\nDESC = []\n");
}

// A host that knows one error text and one main window, and records the codes asked about.
struct TinyHost {
    // Static members let plain function pointers in the host tables reach this state. SetUp clears
    // asked and fillWholeBuffer but not text, so each test sets the text it uses.
    static inline std::vector<hostsdk::ErrorCode> asked;
    static inline std::string text;
    static inline bool fillWholeBuffer = false;

    static char* errorText(hostsdk::ErrorCode code, char* buffer, std::size_t size) {
        asked.push_back(code);
        if (fillWholeBuffer) {
            std::memset(buffer, 'x', size);  // a host that forgets the terminating zero
        } else {
            // strncpy zero-fills the rest of the buffer, but leaves no terminator when the text is
            // as long as the buffer or longer.
            std::strncpy(buffer, text.c_str(), size);
        }
        return buffer;
    }
    // A fixed fake handle, so the box's owner can be checked by value.
    static hostsdk::WindowHandle mainWindow() { return reinterpret_cast<hostsdk::WindowHandle>(0x5150); }
};

class HostErrorReport : public ::testing::Test {
protected:
    void SetUp() override {
        TinyHost::asked.clear();
        TinyHost::fillWholeBuffer = false;
        core_.errorText = &TinyHost::errorText;
        acroView_.mainWindow = &TinyHost::mainWindow;
        host::HostTables tables;
        tables.core.store(&core_, hostsdk::CoreTable::kVersion);
        tables.acroView.store(&acroView_, hostsdk::AcroViewTable::kVersion);
        host::installHostTables(tables);
        previous_ = win::ui::setMessageBoxPresenter([this](const win::ui::MessageBoxRequest& request) {
            shown_.push_back(request);
            return win::ui::kIdOk;
        });
    }
    void TearDown() override {
        win::ui::setMessageBoxPresenter(previous_);
        host::resetHostTables();
    }

    hostsdk::CoreTable core_{};
    hostsdk::AcroViewTable acroView_{};
    std::vector<win::ui::MessageBoxRequest> shown_;
    win::ui::MessageBoxPresenter previous_;
};

TEST_F(HostErrorReport, ShowsOneErrorBoxOwnedByTheMainWindowWithTheHostsText) {
    TinyHost::text = "ページ番号が範囲外です";
    host::reportHostError("CPageNumberingDialog::backupPDF", hostsdk::HostError(hostsdk::errors::kPageOutOfRange));

    EXPECT_EQ(TinyHost::asked, std::vector<hostsdk::ErrorCode>{hostsdk::errors::kPageOutOfRange});
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].text, host::hostErrorReportText("CPageNumberingDialog::backupPDF", "ページ番号が範囲外です"));
    EXPECT_EQ(shown_[0].title, "Quillmark");
    // One OK button with an error icon.
    EXPECT_EQ(shown_[0].style, win::ui::kMbOk | win::ui::kMbIconError);
    EXPECT_EQ(shown_[0].owner, reinterpret_cast<void*>(0x5150));
}

TEST_F(HostErrorReport, CutsAnErrorTextThatFillsTheWholeBuffer) {
    TinyHost::fillWholeBuffer = true;
    // When the host fills all N bytes without a terminator, only the first N − 1 are kept.
    EXPECT_EQ(host::hostErrorText(hostsdk::errors::kGeneral), std::string(hostsdk::kErrorTextBufferSize - 1, 'x'));
}

TEST_F(HostErrorReport, FallsBackToTheEntryPointsWindowWithoutTheViewTable) {
    // The installed tables are copied and the view table is emptied. A window is then set on the
    // tables themselves before reinstalling, so the owner can only come from that fallback.
    host::HostTables tables = host::hostTables();
    tables.acroView = {};
    tables.mainWindow = reinterpret_cast<hostsdk::WindowHandle>(0x7000);
    host::installHostTables(tables);
    TinyHost::text = "x";
    host::reportHostError("m", hostsdk::HostError(hostsdk::errors::kGeneral));
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].owner, reinterpret_cast<void*>(0x7000));
}

}  // namespace
}  // namespace quillmark
