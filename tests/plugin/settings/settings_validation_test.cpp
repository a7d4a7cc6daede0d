// Settings validation: the order of the checks, their messages and the focused control, and the
// completion of an accepted record.
#include "settings/settings_validation.h"

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings/file_list.h"
#include "support/plugin_layers.h"

namespace quillmark {
namespace {

namespace focus = validation_focus;

// Identifies which window a message was shown over. Refusals raised inside checkNumberText go to
// the main window, and the other refusals go to the dialog.
enum class Owner { Dialog, MainWindow };

// One recorded message, kept in the order it was shown.
struct Shown {
    Owner owner;
    std::string text;
};

// Compares byte by byte with std::tolower, so only ASCII letters fold and multibyte characters
// must match exactly. For example, "noto sans" equals "Noto Sans", and texts of different lengths
// fail at once. The cast to unsigned char keeps bytes above 0x7F valid arguments for tolower.
bool equalIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// The dialog as validation sees it: a 10-page document, a font list of two entries, and a record
// of every message and focus move.
struct FakeDialog {
    // This value is read through a lambda at each call, so changing it after a context exists
    // changes what validation sees; AsksThePageCountEveryTime relies on this.
    int pageCount = 10;
    // The context holds a pointer to this member, so the FakeDialog must outlive any context it
    // returns.
    settings::FileList fileList;
    std::vector<Shown> shown;
    std::vector<int> focused;

    // Every callback captures this, so the context is only usable while this FakeDialog lives, and
    // it records into the dialog's own vectors.
    settings::ValidationContext context() {
        settings::ValidationContext context;
        context.documentPageCount = [this] { return pageCount; };
        context.fileList = &fileList;
        // Returns the font's name for a shown name, ignoring ASCII case. It returns nullopt for
        // anything else, including the empty string, and the unknown-font refusal depends on that.
        context.fontNameOf = [](const std::string& shownFont) -> std::optional<std::string> {
            const std::pair<std::string, std::string> fonts[] = {{"IPAexゴシック", "IPAexGothic"},
                                                                 {"Noto Sans", "NotoSans-Regular"}};
            for (const auto& [display, name] : fonts) {
                if (equalIgnoringCase(display, shownFont)) return name;
            }
            return std::nullopt;
        };
        context.showDialogMessage = [this](const std::string& text) { shown.push_back({Owner::Dialog, text}); };
        context.showMainWindowMessage = [this](const std::string& text) {
            shown.push_back({Owner::MainWindow, text});
        };
        // Each focus move is appended, so a test can tell one move from several.
        context.focusControl = [this](int id) { focused.push_back(id); };
        return context;
    }
};

// A record as the dialog starts it for a 10-page document, with a font chosen.
settings::NumberingSettings validSettings() {
    // The page range and total match the fake's 10 pages. The unset fields keep their defaults,
    // and the accepted cases show those defaults pass validation.
    settings::NumberingSettings settings;
    settings.font = "IPAexゴシック";
    settings.to = "10";
    settings.total = "10";
    settings.pageType = "アラビア数字　・・・　例) 1, 2, 3";
    return settings;
}

// Each entry gives a path and then that file's page count as text.
settings::FileList listOf(std::vector<settings::FileListEntry> entries) {
    settings::FileList list;
    settings::replaceEntries(list, entries);
    return list;
}

// The 100-character case expects 200 bytes, so each "頁" takes two bytes in the execution character
// set, and 101 of them make 202 bytes.
std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// These messages are shared by several cases. kRange10 is the range refusal for the fake's 10-page
// document.
const char kRange10[] = "1 から 10 の範囲で入力してください。";
const char kOneOrMore[] = "1 以上の値を入力して下さい。";
const char kPositive[] = "数値(正数)を入力してください。";
const char kTwoDecimals[] = "小数点以下の桁数は、2桁以内で指定してください。";

// The edit is applied to validSettings(), and exactly one message with this text and owner is
// expected, plus one focus move to control.
struct RefusalCase {
    const char* name;
    std::function<void(settings::NumberingSettings&)> edit;
    std::string message;
    Owner owner;
    int control;
    // The list stays empty unless a case sets it. The per-file check needs both a list and
    // multiFile.
    settings::FileList fileList = {};
};

// Each case starts from a fresh dialog and record, so the single message and focus move come from
// the first failing check. The table also pins down the order: font before size, the range before
// position, distances before start and total, and the number style before the template.
TEST(ValidateSettings, RefusesTheFirstFailingCheckWithOneMessageAndFocus) {
    // This file has 3 pages, so from = 4 passes the document's 10-page range but fails this file's
    // range of 1 to 3.
    const settings::FileList threePages = listOf({{"/docs/short.pdf", "3", "12"}});
    const std::vector<RefusalCase> cases = {
        {"unknown font", [](auto& s) { s.font = "Helvetica"; }, "フォントを選択して下さい。", Owner::Dialog,
         focus::kFont},
        {"font checked before size", [](auto& s) { s.font = ""; s.size = ""; }, "フォントを選択して下さい。",
         Owner::Dialog, focus::kFont},
        {"size missing", [](auto& s) { s.size = " \t"; }, "サイズを入力して下さい。", Owner::Dialog, focus::kSize},
        {"size below one", [](auto& s) { s.size = "0.5"; }, kOneOrMore, Owner::Dialog, focus::kSize},
        {"size with three decimals", [](auto& s) { s.size = "12.345"; }, kTwoDecimals, Owner::MainWindow,
         focus::kSize},
        {"size a lone point", [](auto& s) { s.size = "."; }, kPositive, Owner::MainWindow, focus::kSize},
        {"size negative", [](auto& s) { s.size = "-12"; }, kPositive, Owner::MainWindow, focus::kSize},
        {"size two points", [](auto& s) { s.size = "1.2.3"; }, kPositive, Owner::MainWindow, focus::kSize},
        {"size with exponent", [](auto& s) { s.size = "1e2"; }, kPositive, Owner::MainWindow, focus::kSize},
        {"size full-width digits", [](auto& s) { s.size = "１２"; }, kPositive, Owner::MainWindow, focus::kSize},
        {"size of seven digits", [](auto& s) { s.size = "1234567"; }, "6 文字以内で入力してください。",
         Owner::MainWindow, focus::kSize},
        {"from zero", [](auto& s) { s.from = "0"; }, kRange10, Owner::Dialog, focus::kFrom},
        {"from beyond the document", [](auto& s) { s.from = "11"; }, kRange10, Owner::Dialog, focus::kFrom},
        {"from with a decimal point", [](auto& s) { s.from = "2.0"; }, "小数点を含むことはできません。",
         Owner::MainWindow, focus::kFrom},
        {"from of eight digits", [](auto& s) { s.from = "00000001"; }, "7 文字以内で入力してください。",
         Owner::MainWindow, focus::kFrom},
        {"from beyond a listed file", [](auto& s) { s.from = "4"; s.multiFile = true; },
         "/docs/short.pdf のPDFはページ数が3ページです。\n　1 から 3 の範囲で入力してください。", Owner::Dialog,
         focus::kFrom, threePages},
        {"to zero", [](auto& s) { s.to = "0"; }, kRange10, Owner::Dialog, focus::kTo},
        {"to not a number", [](auto& s) { s.to = "ten"; }, kPositive, Owner::MainWindow, focus::kTo},
        {"range reversed", [](auto& s) { s.from = "5"; s.to = "3"; }, "範囲の開始に終了より大きい値が入力されています。",
         Owner::Dialog, focus::kFrom},
        {"free position without left", [](auto& s) { s.posType = settings::PosType::Optional; s.posLeft = ""; },
         "出力位置(左から)を入力して下さい。", Owner::Dialog, focus::kPosLeft},
        {"free position top malformed", [](auto& s) { s.posType = settings::PosType::Optional; s.posTop = "1.234"; },
         kTwoDecimals, Owner::MainWindow, focus::kPosTop},
        {"free position without top", [](auto& s) { s.posType = settings::PosType::Optional; s.posTop = ""; },
         "出力位置(上から)を入力して下さい。", Owner::Dialog, focus::kPosTop},
        {"header without top", [](auto& s) { s.top = ""; }, "用紙の端からの距離(ヘッダ)を入力して下さい。",
         Owner::Dialog, focus::kTop},
        {"header top of six characters", [](auto& s) { s.top = "123456"; }, "5 文字以内で入力してください。",
         Owner::MainWindow, focus::kTop},
        {"footer without bottom",
         [](auto& s) {
             // The header distance is also made invalid here, yet the refusal names the bottom,
             // which shows that top is not checked once the footer is chosen.
             s.posV = settings::PosV::Footer;
             s.posH = settings::PosH::Center;
             s.bottom = "";
             s.top = "bad";
         },
         "用紙の端からの距離(フッタ)を入力して下さい。", Owner::Dialog, focus::kBottom},
        {"left without left", [](auto& s) { s.left = ""; }, "用紙の端からの距離(左揃え)を入力して下さい。",
         Owner::Dialog, focus::kLeft},
        {"right without right", [](auto& s) { s.posH = settings::PosH::Right; s.right = ""; },
         "用紙の端からの距離(右揃え)を入力して下さい。", Owner::Dialog, focus::kRight},
        {"start zero", [](auto& s) { s.start = "0"; }, kOneOrMore, Owner::Dialog, focus::kStart},
        {"start signed", [](auto& s) { s.start = "+3"; }, kPositive, Owner::MainWindow, focus::kStart},
        {"total zero", [](auto& s) { s.total = "0000"; }, kOneOrMore, Owner::Dialog, focus::kTotal},
        {"number style missing", [](auto& s) { s.pageType = ""; }, "数字書式を選択して下さい。", Owner::Dialog,
         focus::kPageType},
        {"template of spaces", [](auto& s) { s.format = " \t\r\n "; }, "出力文字列を入力して下さい。",
         Owner::Dialog, focus::kFormat},
        {"template of 101 double-byte characters", [](auto& s) { s.format = repeated("頁", 101); },
         "200文字以内で入力してください。", Owner::Dialog, focus::kFormat},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDialog dialog;
        // The list is assigned before context() is called, and the context points at this member.
        dialog.fileList = c.fileList;
        settings::NumberingSettings settings = validSettings();
        c.edit(settings);
        // validateSettings receives the record itself, which it completes on acceptance, as the
        // accepted cases check.
        EXPECT_FALSE(settings::validateSettings(settings, dialog.context()));
        // ASSERT ends the case here, so shown[0] is never read when no message came.
        ASSERT_EQ(dialog.shown.size(), 1u) << "exactly one message per attempt";
        EXPECT_EQ(dialog.shown[0].text, c.message);
        EXPECT_EQ(dialog.shown[0].owner, c.owner);
        // Refusals from number checks are shown to the main window, yet they still move the focus
        // to the failing control.
        EXPECT_EQ(dialog.focused, std::vector<int>{c.control});
    }
}

// check runs on the record after validation to inspect the completed values.
struct AcceptedCase {
    const char* name;
    std::function<void(settings::NumberingSettings&)> edit;
    std::function<void(const settings::NumberingSettings&)> check;
    settings::FileList fileList = {};
};

TEST(ValidateSettings, AcceptsAndCompletesTheRecord) {
    const std::vector<AcceptedCase> cases = {
        {"font resolved by its shown name, case ignored", [](auto& s) { s.font = "noto sans"; },
         [](const auto& s) { EXPECT_EQ(s.font, "NotoSans-Regular"); }},
        {"size trimmed", [](auto& s) { s.size = " 12 "; }, [](const auto& s) { EXPECT_EQ(s.size, "12"); }},
        {"decimal texts with a point at either end", [](auto& s) { s.size = "12."; s.top = ".5"; s.left = "0"; },
         [](const auto& s) {
             // The text is kept as written, not normalised to "12", while decimalNumberOf still
             // reads it as 12.0.
             EXPECT_EQ(s.size, "12.");
             EXPECT_DOUBLE_EQ(settings::decimalNumberOf(s.size), 12.0);
             // ".5" reads as 0.5, and a left distance of "0" is accepted. The "1 or more" rule
             // applies to size, start and total, not to distances.
             EXPECT_DOUBLE_EQ(settings::decimalNumberOf(s.top), 0.5);
         }},
        {"a distance may hold a decimal point", [](auto& s) { s.top = "2.0"; }, [](const auto&) {}},
        {"empty range, start and total take their defaults",
         [](auto& s) { s.from = ""; s.to = "\t"; s.start = ""; s.total = ""; },
         [](const auto& s) {
             // Empty or white-space-only fields are filled in: from becomes "1", to becomes the
             // page count 10, start becomes "1", and total becomes 10.
             EXPECT_EQ(s.from, "1");
             EXPECT_EQ(s.to, "10");
             EXPECT_EQ(s.start, "1");
             EXPECT_EQ(s.total, "10");
         }},
        {"empty total is the page count, not the range's length",
         [](auto& s) { s.from = "3"; s.to = "5"; s.total = ""; },
         [](const auto& s) { EXPECT_EQ(s.total, "10"); }},
        {"footer centred needs only the bottom distance",
         [](auto& s) {
             // With the footer centred, top, left, right and the free-position fields are all
             // ignored. Only the bottom distance is checked.
             s.posV = settings::PosV::Footer;
             s.posH = settings::PosH::Center;
             s.top = "x";
             s.left = "";
             s.right = "";
             s.posLeft = "bad";
         },
         [](const auto&) {}},
        {"free position ignores the four distances",
         [](auto& s) { s.posType = settings::PosType::Optional; s.top = ""; s.left = "-"; }, [](const auto&) {}},
        {"only ASCII white space is trimmed; the date format is not",
         [](auto& s) { s.format = "\r\n　%page%　\v"; s.dateFormat = " yyyy "; s.pageType = "\tArabic\f"; },
         [](const auto& s) {
             // The CR, LF and VT at the ends are removed, but the ideographic spaces stay.
             // pageType loses its tab and form feed, and dateFormat is left untouched.
             EXPECT_EQ(s.format, "　%page%　");
             EXPECT_EQ(s.dateFormat, " yyyy ");
             EXPECT_EQ(s.pageType, "Arabic");
         }},
        {"template of 100 double-byte characters", [](auto& s) { s.format = repeated("頁", 100); },
         [](const auto& s) { EXPECT_EQ(s.format.size(), 200u); }},
        {"listed files are not checked without the several-files option", [](auto& s) { s.from = "4"; },
         [](const auto&) {}, listOf({{"/docs/short.pdf", "3", "1"}})},
        {"several files with an empty list: no per-file check",
         [](auto& s) { s.from = "4"; s.multiFile = true; }, [](const auto&) {}},
        {"to is not compared with listed files",
         [](auto& s) { s.from = "2"; s.to = "9"; s.multiFile = true; }, [](const auto&) {},
         listOf({{"/docs/a.pdf", "3", "1"}, {"/docs/b.pdf", "2", "1"}})},
    };
    for (const AcceptedCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDialog dialog;
        dialog.fileList = c.fileList;
        settings::NumberingSettings settings = validSettings();
        c.edit(settings);
        EXPECT_TRUE(settings::validateSettings(settings, dialog.context()));
        // The streamed text is evaluated only when the expectation fails, so shown[0] is read only
        // if a message exists.
        EXPECT_TRUE(dialog.shown.empty()) << dialog.shown[0].text;
        EXPECT_TRUE(dialog.focused.empty());
        // This runs after validation so it sees the completed record.
        c.check(settings);
    }
}

// With from = 3, the 20-page and 4-page files pass and only the 2-page file fails, and its refusal
// is the single message shown.
TEST(ValidateSettings, ChecksEveryListedFileInListOrder) {
    FakeDialog dialog;
    dialog.fileList = listOf({{"/docs/long.pdf", "20", "1"}, {"/docs/four.pdf", "4", "1"}, {"/docs/two.pdf", "2", "1"}});
    settings::NumberingSettings settings = validSettings();
    settings.from = "3";
    settings.multiFile = true;
    EXPECT_FALSE(settings::validateSettings(settings, dialog.context()));
    ASSERT_EQ(dialog.shown.size(), 1u);
    EXPECT_EQ(dialog.shown[0].text, "/docs/two.pdf のPDFはページ数が2ページです。\n　1 から 2 の範囲で入力してください。");
}

// The first call fills to with 10 pages. After the count changes to 4, an empty to and total both
// become "4".
TEST(ValidateSettings, AsksThePageCountEveryTime) {
    FakeDialog dialog;
    settings::NumberingSettings settings = validSettings();
    settings.to = "";
    EXPECT_TRUE(settings::validateSettings(settings, dialog.context()));
    EXPECT_EQ(settings.to, "10");
    dialog.pageCount = 4;
    settings = validSettings();
    settings.to = "";
    settings.total = "";
    EXPECT_TRUE(settings::validateSettings(settings, dialog.context()));
    EXPECT_EQ(settings.to, "4");
    EXPECT_EQ(settings.total, "4");
}

// These are the arguments to checkNumberText and the message expected from it.
struct NumberTextCase {
    const char* text;
    bool allowDecimal;
    int maxLength;
    int maxDecimals;
    const char* message;  // null: accepted
};

// checkNumberText only shows its own refusal. The test checks it never moves the focus, which is
// left to its caller.
TEST(CheckNumberText, ShowsItsOwnMessageToTheMainWindow) {
    // For example, "12345678" has 8 characters, more than 7, and "9.999" has 3 decimals, more than
    // 2. The empty text is accepted, and so are "12." and ".5", but "." and ".." are refused as
    // not a positive number.
    const NumberTextCase cases[] = {
        {"", false, 7, 0, nullptr},
        {"0", true, 5, 2, nullptr},
        {"1234567", false, 7, 0, nullptr},
        {"12345678", false, 7, 0, "7 文字以内で入力してください。"},
        {"12.", true, 6, 2, nullptr},
        {".5", true, 5, 2, nullptr},
        {"99.99", true, 5, 2, nullptr},
        {"9.999", true, 5, 2, kTwoDecimals},
        {".", true, 5, 2, kPositive},
        {"..", true, 5, 2, kPositive},
        {"2.0", false, 7, 0, "小数点を含むことはできません。"},
        {"a.", false, 7, 0, kPositive},  // the first offending byte decides
        {"1 2", false, 7, 0, kPositive},
        {"ｱ", false, 7, 0, kPositive},
        {"表", true, 6, 2, kPositive},  // its trail byte is an ASCII backslash
    };
    for (const NumberTextCase& c : cases) {
        SCOPED_TRACE(c.text);
        FakeDialog dialog;
        // The return is true exactly when no message is expected.
        EXPECT_EQ(settings::checkNumberText(c.text, c.allowDecimal, c.maxLength, c.maxDecimals, dialog.context()),
                  c.message == nullptr);
        EXPECT_TRUE(dialog.focused.empty()) << "the caller moves the focus";
        if (c.message == nullptr) {
            EXPECT_TRUE(dialog.shown.empty());
        } else {
            ASSERT_EQ(dialog.shown.size(), 1u);
            EXPECT_EQ(dialog.shown[0].owner, Owner::MainWindow);
            EXPECT_EQ(dialog.shown[0].text, c.message);
        }
    }
}

// Only the leading ASCII digits are read, so "0012" gives 12, "7x" gives 7 and an empty text gives
// 0. A value past the int range is held at 2147483647 instead of wrapping.
TEST(WholeNumberOf, ReadsLeadingDigitsAndHoldsAtTheLargestInt) {
    EXPECT_EQ(settings::wholeNumberOf("0012"), 12);
    EXPECT_EQ(settings::wholeNumberOf("7x"), 7);
    EXPECT_EQ(settings::wholeNumberOf(""), 0);
    EXPECT_EQ(settings::wholeNumberOf("99999999999999"), 2147483647);
}

}  // namespace
}  // namespace quillmark
