// The page numbering dialog opened by a scripted user for real documents through the real host.
#include "dialogs/page_numbering_dialog.h"

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compose/render_date.h"
#include "resources/resource_ids.h"
#include "host/quillmark_pi_app.h"
#include "integration/support/pdf_files.h"
#include "integration/support/scripted_numbering_dialog.h"
#include "settings/number_style.h"
#include "settings/registry_persistence.h"
#include "dialogs/font_list.h"
#include "win/sys/cp932.h"
#include "win/sys/local_time.h"
#include "win/sys/registry.h"
#include "win/ui/backend.h"
#include "win/ui/control_painting.h"
#include "win/ui/scripted/scripted_backend.h"
#include "support/plugin_layers.h"

namespace quillmark {
namespace {

using win::ui::Dialog;
using win::ui::kChecked;
using win::ui::kUnchecked;

// The controls of `on` are enabled, those of `off` disabled.
void expectEnabled(const dialogs::CPageNumberingDialog& d, const std::vector<int>& on, const std::vector<int>& off) {
    for (int id : on) EXPECT_TRUE(d.isItemEnabled(id)) << id << " enabled";
    for (int id : off) EXPECT_FALSE(d.isItemEnabled(id)) << id << " disabled";
}

class PageNumberingDialogTest : public testing::ScriptedNumberingDialogTest {};

TEST_F(PageNumberingDialogTest, OpensWithTheBuiltInDefaultsWhenNothingIsStored) {
    hostsdk::Document document = openDocument(10);
    host::theApp().settingsFileName = "前回の設定.dat";
    run(document, [&](win::ui::Script& script, dialogs::CPageNumberingDialog& d) {
        script.inspect([&](Dialog&) {
            EXPECT_EQ(host::theApp().currentDocumentPath, win::sys::utf8ToCp932(documentPath));
            EXPECT_EQ(d.focusId(), resources::kIdcFontList);
            EXPECT_GT(d.itemCount(resources::kIdcFontList), 0);
            EXPECT_GE(fontEntry(d, "IPAexGothic"), 0);
            EXPECT_EQ(d.currentSelection(resources::kIdcFontList), -1);
            const std::vector<std::pair<int, std::string>> texts{
                {resources::kIdcSize, "12"},    {resources::kIdcFromPage, "1"}, {resources::kIdcToPage, "10"},       {resources::kIdcStart, "1"},
                {resources::kIdcTotal, "10"},   {resources::kIdcTop, "10"},     {resources::kIdcBottom, "10"},       {resources::kIdcLeft, "15"},
                {resources::kIdcRight, "15"},   {resources::kIdcPosLeft, "10"}, {resources::kIdcPosTop, "10"},       {resources::kIdcFormat, "%page%"},
                {resources::kIdcDateFormat, "yyyy/mm/dd"}, {resources::kIdcSettingsFileName, "前回の設定.dat"},
                {resources::kIdcSubset, "全頁"}, {resources::kIdcPageType, settings::numberStyleText(settings::NumberStyle::Arabic)},
                {resources::kIdcDateSample, compose::renderDate(*d.dateTime(resources::kIdcDatePicker), "yyyy/mm/dd")},
            };
            for (const auto& [id, text] : texts) EXPECT_EQ(d.itemText(id), text) << id;
            EXPECT_EQ(d.colorButton.red + d.colorButton.green + d.colorButton.blue, 0);
            EXPECT_EQ(d.checkedRadioButton(resources::kIdcHeader, resources::kIdcFooter), resources::kIdcHeader);
            EXPECT_EQ(d.checkedRadioButton(resources::kIdcAlignLeft, resources::kIdcAlignRight), resources::kIdcAlignLeft);
            EXPECT_EQ(d.checkedRadioButton(resources::kIdcSerial, resources::kIdcBatch), resources::kIdcSerial);
            for (int id : {resources::kIdcFreePosition, resources::kIdcRotate, resources::kIdcSpread, resources::kIdcMultiFile, resources::kIdcReplaceNames}) {
                EXPECT_EQ(d.isButtonChecked(id), kUnchecked) << id;
            }
            EXPECT_EQ(d.isButtonChecked(resources::kIdcBackup), kChecked);
            EXPECT_NE(d.itemText(resources::kIdcDateFormatHelp).find("yyyy :西暦4桁\r\n"), std::string::npos);
            for (int id : {resources::kIdcTop, resources::kIdcLeft, resources::kIdcExecute, resources::kIdcClose, resources::kIdcToPage, resources::kIdcTotal}) {
                EXPECT_TRUE(d.isItemEnabled(id)) << id;
            }
            for (int id : {resources::kIdcBottom, resources::kIdcRight, resources::kIdcPosLeft, resources::kIdcPosTop, resources::kIdcFileList, resources::kIdcSerial, resources::kIdcBatch,
                           resources::kIdcNameReplacement}) {
                EXPECT_FALSE(d.isItemEnabled(id)) << id;
            }
            EXPECT_FALSE(d.isItemVisible(resources::kIdcProgress));
            EXPECT_TRUE(d.isItemVisible(resources::kIdcSettingsFileName));
        });
    });
    EXPECT_EQ(host::theApp().settingsFileName, "") << "closing forgets the settings file";

    // A one-page document; the closed dialog left no settings file name behind.
    hostsdk::Document single = openDocument(1, "single.pdf");
    run(single, [&](win::ui::Script& script, dialogs::CPageNumberingDialog& d) {
        script.inspect([&](Dialog&) {
            EXPECT_EQ(d.itemText(resources::kIdcToPage), "1");
            EXPECT_EQ(d.itemText(resources::kIdcTotal), "1");
            EXPECT_EQ(d.itemText(resources::kIdcSettingsFileName), "");
        }).closeWindow();
    });
}

TEST_F(PageNumberingDialogTest, EnablingRulesFollowTheUsersClicks) {
    hostsdk::Document document = openDocument(10);
    host::theApp().nameReplacementTable.needsRebuild = false;
    run(document, [&](win::ui::Script& script, dialogs::CPageNumberingDialog& d) {
        // Several files: total and last page emptied and closed, the list button and radios open.
        script.type(resources::kIdcFromPage, "2").click(resources::kIdcMultiFile).inspect([&](Dialog&) {
            EXPECT_EQ(d.itemText(resources::kIdcTotal), "");
            EXPECT_EQ(d.itemText(resources::kIdcToPage), "");
            EXPECT_EQ(d.itemText(resources::kIdcFromPage), "2");
            expectEnabled(d, {resources::kIdcFileList, resources::kIdcSerial, resources::kIdcBatch, resources::kIdcFromPage, resources::kIdcPageRangeList}, {resources::kIdcTotal, resources::kIdcToPage});
            EXPECT_TRUE(host::theApp().nameReplacementTable.needsRebuild);
        });
        // Serial or batch: the list button's caption follows.
        script.click(resources::kIdcBatch).inspect([&](Dialog&) { EXPECT_EQ(d.itemText(resources::kIdcFileList), "一括ナンバリング"); });
        script.click(resources::kIdcSerial).inspect([&](Dialog&) { EXPECT_EQ(d.itemText(resources::kIdcFileList), "通し番号"); });
        script.click(resources::kIdcMultiFile).inspect([&](Dialog&) {
            EXPECT_EQ(d.itemText(resources::kIdcTotal), "");
            EXPECT_EQ(d.itemText(resources::kIdcToPage), "");
            expectEnabled(d, {resources::kIdcTotal, resources::kIdcToPage}, {resources::kIdcFileList, resources::kIdcSerial, resources::kIdcBatch});
        });
        // Footer and centre, then the free position on and off: only the bottom distance is open.
        script.click(resources::kIdcFooter).click(resources::kIdcAlignCenter).inspect([&](Dialog&) {
            expectEnabled(d, {resources::kIdcBottom}, {resources::kIdcTop, resources::kIdcLeft, resources::kIdcRight});
        });
        script.click(resources::kIdcFreePosition).inspect([&](Dialog&) {
            expectEnabled(d, {resources::kIdcPosLeft, resources::kIdcPosTop, resources::kIdcRotate, resources::kIdcSpread},
                    {resources::kIdcHeader, resources::kIdcFooter, resources::kIdcAlignLeft, resources::kIdcAlignCenter, resources::kIdcAlignRight, resources::kIdcTop, resources::kIdcBottom,
                     resources::kIdcLeft, resources::kIdcRight});
        });
        script.click(resources::kIdcFreePosition).inspect([&](Dialog&) {
            expectEnabled(d, {resources::kIdcBottom, resources::kIdcHeader, resources::kIdcAlignRight}, {resources::kIdcTop, resources::kIdcLeft, resources::kIdcRight, resources::kIdcPosLeft, resources::kIdcPosTop});
        });
        script.click(resources::kIdcAlignRight).inspect([&](Dialog&) { expectEnabled(d, {resources::kIdcRight}, {resources::kIdcLeft}); });
        // Replacement: the replacement dialog's button follows the check box.
        script.click(resources::kIdcReplaceNames).inspect([&](Dialog&) { expectEnabled(d, {resources::kIdcNameReplacement}, {}); });
        script.click(resources::kIdcReplaceNames).inspect([&](Dialog&) { expectEnabled(d, {}, {resources::kIdcNameReplacement}); });
        script.click(resources::kIdcClose);
    });
}

TEST_F(PageNumberingDialogTest, EditableCombosKeepTheTextAsTypedThroughDataExchange) {
    hostsdk::Document document = openDocument(10);
    int ipaex = -1;
    run(document, [&](win::ui::Script& script, dialogs::CPageNumberingDialog& d) {
        script.inspect([&](Dialog&) { ipaex = fontEntry(d, "IPAexGothic"); });
        script.type(resources::kIdcDateFormat, "yyyy")
            .type(resources::kIdcFormat, "%page% of")
            .pickItem(resources::kIdcPageType, 7)
            .click(resources::kIdcReplaceNames)  // reads and writes every bound control
            .inspect([&](Dialog&) {
                EXPECT_EQ(d.itemText(resources::kIdcDateFormat), "yyyy");
                EXPECT_EQ(d.itemText(resources::kIdcFormat), "%page% of");
                EXPECT_EQ(d.itemText(resources::kIdcPageType), settings::numberStyleText(settings::NumberStyle::RomanUpper));
            })
            .type(resources::kIdcFormat, "%page% / %total%")
            .click(resources::kIdcReplaceNames)
            .inspect([&](Dialog&) {
                EXPECT_EQ(d.itemText(resources::kIdcFormat), "%page% / %total%");
                EXPECT_EQ(d.currentSelection(resources::kIdcFormat), 2) << "an equal preset is selected";
            })
            .click(resources::kIdcDateSampleButton)
            .inspect([&](Dialog&) {
                EXPECT_EQ(d.itemText(resources::kIdcDateSample), compose::renderDate(*d.dateTime(resources::kIdcDatePicker), "yyyy"));
            })
            .click(resources::kIdcClose);
    });
    ASSERT_GE(ipaex, 0);

    // A chosen font survives the write-back: the first entry beginning with its text is itself.
    run(document, [&](win::ui::Script& script, dialogs::CPageNumberingDialog& d) {
        script.pickItem(resources::kIdcFontList, ipaex).click(resources::kIdcMultiFile).inspect([&](Dialog&) {
            EXPECT_EQ(d.currentSelection(resources::kIdcFontList), ipaex);
            EXPECT_EQ(dialogs::fontNameOfEntry(d, resources::kIdcFontList, d.currentSelection(resources::kIdcFontList)), "IPAexGothic");
        });
    });
}

TEST_F(PageNumberingDialogTest, ColourChooserAndDatePickerRange) {
    hostsdk::Document document = openDocument(3);
    const std::int64_t earliest = win::sys::pointInTimeOf({1970, 1, 1, 0, 0, 0});
    const std::int64_t latest = win::sys::pointInTimeOf({3000, 12, 31, 23, 59, 59});
    run(document, [&](win::ui::Script& script, dialogs::CPageNumberingDialog& d) {
        script.click(resources::kIdcColorButton).answerColor({200, 10, 20}).inspect([&](Dialog&) {
            EXPECT_EQ(d.colorButton.red, 200);
            EXPECT_EQ(d.colorButton.green, 10);
            EXPECT_EQ(d.colorButton.blue, 20);
            EXPECT_EQ(win::ui::paintOwnerDrawnControl(d, resources::kIdcColorButton, false).pixel(10, 10),
                      (win::ui::Rgb{200, 10, 20}));
        });
        script.click(resources::kIdcColorButton).cancelChooser().inspect([&](Dialog&) { EXPECT_EQ(d.colorButton.red, 200); });
        script.dropDown(resources::kIdcDatePicker).inspect([&](Dialog&) {
            EXPECT_EQ(d.dateRange(resources::kIdcDatePicker), std::make_pair(earliest, latest));
        });
        script.pickDate(resources::kIdcDatePicker, earliest).inspect([&](Dialog&) {
            EXPECT_EQ(d.dateTime(resources::kIdcDatePicker), earliest);
        });
        script.click(resources::kIdcClose);
    });
    // The chooser opened with the current colour each time.
    std::vector<std::string> choosers;
    for (const auto& entry : ui.transcript().entriesOf(win::ui::TranscriptEntry::Kind::Chooser)) {
        choosers.push_back(entry.title + " -> " + entry.text);
    }
    EXPECT_EQ(choosers, (std::vector<std::string>{"colour #000000 -> #C80A14", "colour #C80A14 -> cancel"}));

    // A day outside the range cannot be picked.
    run(document, [&](win::ui::Script& script, dialogs::CPageNumberingDialog&) {
        script.pickDate(resources::kIdcDatePicker, earliest - 1).click(resources::kIdcClose);
    }, 1);
}

TEST_F(PageNumberingDialogTest, StoredValuesAreShownExactlyAsTheirTextsSay) {
    hostsdk::Document document = openDocument(10);
    win::sys::RegKey key;
    ASSERT_EQ(win::sys::regCreateKeyEx(win::sys::kHkeyLocalMachine, settings::kSettingsRegistryKey, &key), 0);
    const std::uint32_t green = 300;
    win::sys::regSetValueEx(key, "colorG", win::sys::kRegDword, &green, 4);
    win::sys::regCloseKey(key);
    storeText("posH", "center");
    storeText("font", "NoSuchFont-Regular");
    storeText("to", "25");
    storeText("dateFormat", "yyyy");
    run(document, [&](win::ui::Script& script, dialogs::CPageNumberingDialog& d) {
        script.inspect([&](Dialog&) {
            EXPECT_EQ(d.colorButton.green, 255);
            EXPECT_EQ(d.checkedRadioButton(resources::kIdcAlignLeft, resources::kIdcAlignRight), resources::kIdcAlignCenter);
            EXPECT_FALSE(d.isItemEnabled(resources::kIdcLeft));
            EXPECT_FALSE(d.isItemEnabled(resources::kIdcRight));
            EXPECT_EQ(d.currentSelection(resources::kIdcFontList), -1);
            EXPECT_EQ(d.itemText(resources::kIdcToPage), "25") << "shown as stored; validation refuses it later";
            EXPECT_EQ(d.itemText(resources::kIdcDateFormat), "yyyy");
            EXPECT_EQ(d.itemText(resources::kIdcDateSample), compose::renderDate(*d.dateTime(resources::kIdcDatePicker), "yyyy"));
        });
    });
}

TEST_F(PageNumberingDialogTest, ExecutedRunStampsTheDocumentAndItsSettingsComeBackOnReopening) {
    hostsdk::Document document = openDocument(10);
    int ipaex = -1;
    run(document, [&](win::ui::Script& script, dialogs::CPageNumberingDialog& d) {
        script.inspect([&](Dialog&) { ipaex = fontEntry(d, "IPAexGothic"); });
    });
    ASSERT_GE(ipaex, 0);

    run(document, [&](win::ui::Script& script, dialogs::CPageNumberingDialog&) {
        script.pickItem(resources::kIdcFontList, ipaex)
            .type(resources::kIdcSize, "14")
            .type(resources::kIdcFromPage, "3")
            .type(resources::kIdcToPage, "")
            .type(resources::kIdcStart, "5")
            .click(resources::kIdcFooter)
            .click(resources::kIdcAlignRight)
            .type(resources::kIdcFormat, "No.%page%")
            .click(resources::kIdcBackup)
            .click(resources::kIdcExecute)
            .answerMessageBox(win::ui::kIdYes, "ページナンバリングを行います。\nよろしいですか?")
            .answerMessageBox(win::ui::kIdOk,
                              "ページナンバリングが完了しました。ページ番号を確認し保存してください。")
            .click(resources::kIdcClose);
    });
    rig.save(document);

    // Pages 3 to 10 carry 5 to 12; pages 1 and 2 nothing.
    std::vector<std::string> stamped(10);
    for (const testing::PdfWord& word : testing::pdfWords(documentPath)) {
        if (word.text.rfind("No.", 0) == 0) stamped[static_cast<std::size_t>(word.page - 1)] = word.text;
    }
    EXPECT_EQ(stamped, (std::vector<std::string>{"", "", "No.5", "No.6", "No.7", "No.8", "No.9", "No.10", "No.11",
                                                "No.12"}));
    EXPECT_EQ(testing::runTool("qpdf --check " + testing::shellQuote(documentPath)).exitCode, 0);

    // The next opening shows what the user had typed, not what validation completed.
    run(document, [&](win::ui::Script& script, dialogs::CPageNumberingDialog& d) {
        script.inspect([&](Dialog&) {
            EXPECT_EQ(d.currentSelection(resources::kIdcFontList), ipaex);
            EXPECT_EQ(d.itemText(resources::kIdcSize), "14");
            EXPECT_EQ(d.itemText(resources::kIdcFromPage), "3");
            EXPECT_EQ(d.itemText(resources::kIdcToPage), "");
            EXPECT_EQ(d.itemText(resources::kIdcStart), "5");
            EXPECT_EQ(d.itemText(resources::kIdcTotal), "10");
            EXPECT_EQ(d.itemText(resources::kIdcFormat), "No.%page%");
            EXPECT_EQ(d.checkedRadioButton(resources::kIdcHeader, resources::kIdcFooter), resources::kIdcFooter);
            EXPECT_EQ(d.checkedRadioButton(resources::kIdcAlignLeft, resources::kIdcAlignRight), resources::kIdcAlignRight);
            EXPECT_EQ(d.isButtonChecked(resources::kIdcBackup), kUnchecked);
            EXPECT_TRUE(d.isItemEnabled(resources::kIdcBottom));
            EXPECT_TRUE(d.isItemEnabled(resources::kIdcRight));
            EXPECT_FALSE(d.isItemEnabled(resources::kIdcTop));
            EXPECT_FALSE(d.isItemEnabled(resources::kIdcLeft));
        });
    });
}

}  // namespace
}  // namespace quillmark
