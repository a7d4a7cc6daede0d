// The page numbering dialog opened by a scripted user for real documents through the real host.
#include "dialogs/page_numbering_dialog.h"

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compose/render_date.h"
#include "dialogs/resource_ids.h"
#include "host/quillmark_pi_app.h"
#include "integration/support/pdf_files.h"
#include "integration/support/scripted_numbering_dialog.h"
#include "settings/number_style.h"
#include "settings/registry_persistence.h"
#include "stamp/font_list.h"
#include "win/sys/cp932.h"
#include "win/sys/local_time.h"
#include "win/sys/registry.h"
#include "win/ui/backend.h"
#include "win/ui/control_painting.h"
#include "win/ui/scripted/scripted_backend.h"

namespace quillmark {
namespace {

using win::ui::Dialog;
using win::ui::kChecked;
using win::ui::kUnchecked;

// The controls of `on` are enabled, those of `off` disabled.
void expectEnabled(const CPageNumberingDialog& d, const std::vector<int>& on, const std::vector<int>& off) {
    // Each failure is tagged with the control id so the output names the control that broke;
    // either list may be empty, as the name replacement checks below pass {} for one side.
    for (int id : on) EXPECT_TRUE(d.isItemEnabled(id)) << id << " enabled";
    for (int id : off) EXPECT_FALSE(d.isItemEnabled(id)) << id << " disabled";
}

// Gives the scripted numbering fixture its own suite name so the tests below can use TEST_F with
// it.
class PageNumberingDialogTest : public testing::ScriptedNumberingDialogTest {};

TEST_F(PageNumberingDialogTest, OpensWithTheBuiltInDefaultsWhenNothingIsStored) {
    hostsdk::Document document = openDocument(10);
    // Set before opening so the dialog has a stored name to show; the check after run shows that
    // closing clears it again.
    theApp().settingsFileName = "前回の設定.dat";
    run(document, [&](win::ui::Script& script, CPageNumberingDialog& d) {
        script.inspect([&](Dialog&) {
            // The host keeps the current document path in CP932, so the UTF-8 test path is
            // converted before comparing.
            EXPECT_EQ(theApp().currentDocumentPath, win::sys::utf8ToCp932(documentPath));
            EXPECT_EQ(d.focusId(), kIdcFontList);
            EXPECT_GT(d.itemCount(kIdcFontList), 0);
            EXPECT_GE(fontEntry(d, "IPAexGothic"), 0);
            // IPAexGothic is listed but nothing is selected until the user picks a font.
            EXPECT_EQ(d.currentSelection(kIdcFontList), -1);
            // Last page and total both come from the page count, so a ten-page document shows 10
            // in each; the date sample is rendered from the picker's own value, so the check does
            // not depend on the day the test runs.
            const std::vector<std::pair<int, std::string>> texts{
                {kIdcSize, "12"},    {kIdcFromPage, "1"}, {kIdcToPage, "10"},       {kIdcStart, "1"},
                {kIdcTotal, "10"},   {kIdcTop, "10"},     {kIdcBottom, "10"},       {kIdcLeft, "15"},
                {kIdcRight, "15"},   {kIdcPosLeft, "10"}, {kIdcPosTop, "10"},       {kIdcFormat, "%page%"},
                {kIdcDateFormat, "yyyy/mm/dd"}, {kIdcSettingsFileName, "前回の設定.dat"},
                {kIdcSubset, "全頁"}, {kIdcPageType, numberStyleText(NumberStyle::Arabic)},
                {kIdcDateSample, renderDate(*d.dateTime(kIdcDatePicker), "yyyy/mm/dd")},
            };
            for (const auto& [id, text] : texts) EXPECT_EQ(d.itemText(id), text) << id;
            EXPECT_EQ(d.colorButton.red + d.colorButton.green + d.colorButton.blue, 0);
            // checkedRadioButton takes the first and last id of a radio group and answers the id
            // of the checked member; header, left alignment and serial are the defaults.
            EXPECT_EQ(d.checkedRadioButton(kIdcHeader, kIdcFooter), kIdcHeader);
            EXPECT_EQ(d.checkedRadioButton(kIdcAlignLeft, kIdcAlignRight), kIdcAlignLeft);
            EXPECT_EQ(d.checkedRadioButton(kIdcSerial, kIdcBatch), kIdcSerial);
            for (int id : {kIdcFreePosition, kIdcRotate, kIdcSpread, kIdcMultiFile, kIdcReplaceNames}) {
                EXPECT_EQ(d.isButtonChecked(id), kUnchecked) << id;
            }
            // Backup is the only check box ticked by default.
            EXPECT_EQ(d.isButtonChecked(kIdcBackup), kChecked);
            // The help text is split with \r\n, the line break a multi-line Windows edit control
            // displays.
            EXPECT_NE(d.itemText(kIdcDateFormatHelp).find("yyyy :西暦4桁\r\n"), std::string::npos);
            // With header and left alignment, only the top and left distances are open; last page
            // and total are open because a single file is being numbered.
            for (int id : {kIdcTop, kIdcLeft, kIdcExecute, kIdcClose, kIdcToPage, kIdcTotal}) {
                EXPECT_TRUE(d.isItemEnabled(id)) << id;
            }
            // Bottom and right are closed by header and left alignment, the free position fields
            // by the unticked free position box, and the file list button and serial/batch radios
            // by the unticked several-files box.
            for (int id : {kIdcBottom, kIdcRight, kIdcPosLeft, kIdcPosTop, kIdcFileList, kIdcSerial, kIdcBatch,
                           kIdcNameReplacement}) {
                EXPECT_FALSE(d.isItemEnabled(id)) << id;
            }
            EXPECT_FALSE(d.isItemVisible(kIdcProgress));
            EXPECT_TRUE(d.isItemVisible(kIdcSettingsFileName));
        });
    });
    // Checked after run returns, so this is the state the closed dialog left in the application
    // object.
    EXPECT_EQ(theApp().settingsFileName, "") << "closing forgets the settings file";

    // A one-page document; the closed dialog left no settings file name behind.
    hostsdk::Document single = openDocument(1, "single.pdf");
    run(single, [&](win::ui::Script& script, CPageNumberingDialog& d) {
        script.inspect([&](Dialog&) {
            // Last page and total follow the new page count, here 1, rather than the earlier
            // document's 10.
            EXPECT_EQ(d.itemText(kIdcToPage), "1");
            EXPECT_EQ(d.itemText(kIdcTotal), "1");
            EXPECT_EQ(d.itemText(kIdcSettingsFileName), "");
        }).closeWindow();
    });
}

TEST_F(PageNumberingDialogTest, EnablingRulesFollowTheUsersClicks) {
    hostsdk::Document document = openDocument(10);
    // Cleared first so the check after ticking several files proves that the tick itself marks the
    // table for rebuilding.
    theApp().nameReplacementTable.needsRebuild = false;
    run(document, [&](win::ui::Script& script, CPageNumberingDialog& d) {
        // Several files: total and last page emptied and closed, the list button and radios open.
        script.type(kIdcFromPage, "2").click(kIdcMultiFile).inspect([&](Dialog&) {
            EXPECT_EQ(d.itemText(kIdcTotal), "");
            EXPECT_EQ(d.itemText(kIdcToPage), "");
            EXPECT_EQ(d.itemText(kIdcFromPage), "2");
            expectEnabled(d, {kIdcFileList, kIdcSerial, kIdcBatch, kIdcFromPage, kIdcPageRangeList}, {kIdcTotal, kIdcToPage});
            EXPECT_TRUE(theApp().nameReplacementTable.needsRebuild);
        });
        // Serial or batch: the list button's caption follows.
        script.click(kIdcBatch).inspect([&](Dialog&) { EXPECT_EQ(d.itemText(kIdcFileList), "一括ナンバリング"); });
        script.click(kIdcSerial).inspect([&](Dialog&) { EXPECT_EQ(d.itemText(kIdcFileList), "通し番号"); });
        // Unticking reopens last page and total, but they stay empty; the values cleared by the
        // tick are not put back.
        script.click(kIdcMultiFile).inspect([&](Dialog&) {
            EXPECT_EQ(d.itemText(kIdcTotal), "");
            EXPECT_EQ(d.itemText(kIdcToPage), "");
            expectEnabled(d, {kIdcTotal, kIdcToPage}, {kIdcFileList, kIdcSerial, kIdcBatch});
        });
        // Footer and centre, then the free position on and off: only the bottom distance is open.
        script.click(kIdcFooter).click(kIdcAlignCenter).inspect([&](Dialog&) {
            expectEnabled(d, {kIdcBottom}, {kIdcTop, kIdcLeft, kIdcRight});
        });
        // Free position opens its own coordinates, rotation and spread, and closes both radio
        // groups and all four distances.
        script.click(kIdcFreePosition).inspect([&](Dialog&) {
            expectEnabled(d, {kIdcPosLeft, kIdcPosTop, kIdcRotate, kIdcSpread},
                    {kIdcHeader, kIdcFooter, kIdcAlignLeft, kIdcAlignCenter, kIdcAlignRight, kIdcTop, kIdcBottom,
                     kIdcLeft, kIdcRight});
        });
        // Turning it off reopens the groups and restores the footer-and-centre state: bottom open,
        // sides and top closed.
        script.click(kIdcFreePosition).inspect([&](Dialog&) {
            expectEnabled(d, {kIdcBottom, kIdcHeader, kIdcAlignRight}, {kIdcTop, kIdcLeft, kIdcRight, kIdcPosLeft, kIdcPosTop});
        });
        // Right alignment opens the right distance while the left one stays closed.
        script.click(kIdcAlignRight).inspect([&](Dialog&) { expectEnabled(d, {kIdcRight}, {kIdcLeft}); });
        // Replacement: the replacement dialog's button follows the check box.
        script.click(kIdcReplaceNames).inspect([&](Dialog&) { expectEnabled(d, {kIdcNameReplacement}, {}); });
        script.click(kIdcReplaceNames).inspect([&](Dialog&) { expectEnabled(d, {}, {kIdcNameReplacement}); });
        script.click(kIdcClose);
    });
}

TEST_F(PageNumberingDialogTest, EditableCombosKeepTheTextAsTypedThroughDataExchange) {
    hostsdk::Document document = openDocument(10);
    // Starts at -1 so the ASSERT after run fails if the font was never found before the second run
    // relies on it.
    int ipaex = -1;
    run(document, [&](win::ui::Script& script, CPageNumberingDialog& d) {
        script.inspect([&](Dialog&) { ipaex = fontEntry(d, "IPAexGothic"); });
        // Entry 7 of the page type list is the upper-case Roman style, as the inspection expects.
        script.type(kIdcDateFormat, "yyyy")
            .type(kIdcFormat, "%page% of")
            .pickItem(kIdcPageType, 7)
            .click(kIdcReplaceNames)  // reads and writes every bound control
            .inspect([&](Dialog&) {
                // Typed texts survive the write-back even when they match no list entry.
                EXPECT_EQ(d.itemText(kIdcDateFormat), "yyyy");
                EXPECT_EQ(d.itemText(kIdcFormat), "%page% of");
                EXPECT_EQ(d.itemText(kIdcPageType), numberStyleText(NumberStyle::RomanUpper));
            })
            .type(kIdcFormat, "%page% / %total%")
            .click(kIdcReplaceNames)
            .inspect([&](Dialog&) {
                EXPECT_EQ(d.itemText(kIdcFormat), "%page% / %total%");
                // This text equals a preset, so writing it back selects that preset, entry 2,
                // instead of leaving it as free text.
                EXPECT_EQ(d.currentSelection(kIdcFormat), 2) << "an equal preset is selected";
            })
            .click(kIdcDateSampleButton)
            .inspect([&](Dialog&) {
                // The sample is rendered again with the typed format "yyyy", not the default one.
                EXPECT_EQ(d.itemText(kIdcDateSample), renderDate(*d.dateTime(kIdcDatePicker), "yyyy"));
            })
            .click(kIdcClose);
    });
    // Stops the test if the font was not listed, before the second run picks entry -1.
    ASSERT_GE(ipaex, 0);

    // A chosen font survives the write-back: the first entry beginning with its text is itself.
    run(document, [&](win::ui::Script& script, CPageNumberingDialog& d) {
        // Ticking several files forces a write-back of the bound controls; the picked font entry
        // must stay selected through it.
        script.pickItem(kIdcFontList, ipaex).click(kIdcMultiFile).inspect([&](Dialog&) {
            EXPECT_EQ(d.currentSelection(kIdcFontList), ipaex);
            EXPECT_EQ(fontNameOfEntry(d, kIdcFontList, d.currentSelection(kIdcFontList)), "IPAexGothic");
        });
    });
}

TEST_F(PageNumberingDialogTest, ColourChooserAndDatePickerRange) {
    hostsdk::Document document = openDocument(3);
    // The picker's expected bounds: the start of 1970 through the last second of the year 3000.
    const std::int64_t earliest = win::sys::pointInTimeOf({1970, 1, 1, 0, 0, 0});
    const std::int64_t latest = win::sys::pointInTimeOf({3000, 12, 31, 23, 59, 59});
    run(document, [&](win::ui::Script& script, CPageNumberingDialog& d) {
        script.click(kIdcColorButton).answerColor({200, 10, 20}).inspect([&](Dialog&) {
            EXPECT_EQ(d.colorButton.red, 200);
            EXPECT_EQ(d.colorButton.green, 10);
            EXPECT_EQ(d.colorButton.blue, 20);
            // Paints the owner-drawn colour button and samples a pixel inside it, so the swatch
            // itself shows the chosen colour.
            EXPECT_EQ(win::ui::paintOwnerDrawnControl(d, kIdcColorButton, false).pixel(10, 10),
                      (win::ui::Rgb{200, 10, 20}));
        });
        // Cancelling the chooser keeps the colour picked before it.
        script.click(kIdcColorButton).cancelChooser().inspect([&](Dialog&) { EXPECT_EQ(d.colorButton.red, 200); });
        script.dropDown(kIdcDatePicker).inspect([&](Dialog&) {
            EXPECT_EQ(d.dateRange(kIdcDatePicker), std::make_pair(earliest, latest));
        });
        // The lower bound itself can be picked, so the range is inclusive at that end.
        script.pickDate(kIdcDatePicker, earliest).inspect([&](Dialog&) {
            EXPECT_EQ(d.dateTime(kIdcDatePicker), earliest);
        });
        script.click(kIdcClose);
    });
    // The chooser opened with the current colour each time.
    std::vector<std::string> choosers;
    // Each chooser entry records the colour it opened with as its title and the user's answer as
    // its text.
    for (const auto& entry : ui.transcript().entriesOf(win::ui::TranscriptEntry::Kind::Chooser)) {
        choosers.push_back(entry.title + " -> " + entry.text);
    }
    // 200, 10, 20 are C8, 0A, 14 in hex, so the second chooser opened with the colour the first
    // one returned.
    EXPECT_EQ(choosers, (std::vector<std::string>{"colour #000000 -> #C80A14", "colour #C80A14 -> cancel"}));

    // A day outside the range cannot be picked.
    run(document, [&](win::ui::Script& script, CPageNumberingDialog&) {
        // The value just below the lower bound is the nearest one outside the range.
        script.pickDate(kIdcDatePicker, earliest - 1).click(kIdcClose);
    }, 1);
}

TEST_F(PageNumberingDialogTest, StoredValuesAreShownExactlyAsTheirTextsSay) {
    hostsdk::Document document = openDocument(10);
    win::sys::RegKey key;
    // colorG is written by hand as a four-byte DWORD because storeText stores text and the colour
    // channel is numeric.
    ASSERT_EQ(win::sys::regCreateKeyEx(win::sys::kHkeyLocalMachine, kSettingsRegistryKey, &key), 0);
    // Above the 255 a channel can hold; the dialog shows it as 255.
    const std::uint32_t green = 300;
    win::sys::regSetValueEx(key, "colorG", win::sys::kRegDword, &green, 4);
    win::sys::regCloseKey(key);
    // Centre alignment checks the middle radio and closes both side distances.
    storeText("posH", "center");
    // A font name the list does not contain leaves no entry selected.
    storeText("font", "NoSuchFont-Regular");
    // A last page beyond the ten-page document is shown unchanged.
    storeText("to", "25");
    // The date sample is rendered with the stored format, not the default one.
    storeText("dateFormat", "yyyy");
    run(document, [&](win::ui::Script& script, CPageNumberingDialog& d) {
        script.inspect([&](Dialog&) {
            EXPECT_EQ(d.colorButton.green, 255);
            EXPECT_EQ(d.checkedRadioButton(kIdcAlignLeft, kIdcAlignRight), kIdcAlignCenter);
            EXPECT_FALSE(d.isItemEnabled(kIdcLeft));
            EXPECT_FALSE(d.isItemEnabled(kIdcRight));
            EXPECT_EQ(d.currentSelection(kIdcFontList), -1);
            EXPECT_EQ(d.itemText(kIdcToPage), "25") << "shown as stored; validation refuses it later";
            EXPECT_EQ(d.itemText(kIdcDateFormat), "yyyy");
            EXPECT_EQ(d.itemText(kIdcDateSample), renderDate(*d.dateTime(kIdcDatePicker), "yyyy"));
        });
    });
}

TEST_F(PageNumberingDialogTest, ExecutedRunStampsTheDocumentAndItsSettingsComeBackOnReopening) {
    hostsdk::Document document = openDocument(10);
    int ipaex = -1;
    // This first run only looks up the font's index for the run that follows.
    run(document, [&](win::ui::Script& script, CPageNumberingDialog& d) {
        script.inspect([&](Dialog&) { ipaex = fontEntry(d, "IPAexGothic"); });
    });
    ASSERT_GE(ipaex, 0);

    run(document, [&](win::ui::Script& script, CPageNumberingDialog&) {
        // Leaves the last page empty and starts numbering at 5 from page 3, in the footer on the
        // right, with backup unticked from its default.
        script.pickItem(kIdcFontList, ipaex)
            .type(kIdcSize, "14")
            .type(kIdcFromPage, "3")
            .type(kIdcToPage, "")
            .type(kIdcStart, "5")
            .click(kIdcFooter)
            .click(kIdcAlignRight)
            .type(kIdcFormat, "No.%page%")
            .click(kIdcBackup)
            .click(kIdcExecute)
            .answerMessageBox(win::ui::kIdYes, "ページナンバリングを行います。\nよろしいですか?")
            .answerMessageBox(win::ui::kIdOk,
                              "ページナンバリングが完了しました。ページ番号を確認し保存してください。")
            .click(kIdcClose);
    });
    // Writes the stamped document to documentPath so the words below are read from the saved file.
    rig.save(document);

    // Pages 3 to 10 carry 5 to 12; pages 1 and 2 nothing.
    std::vector<std::string> stamped(10);
    // Pages are numbered from 1, so page 3 fills index 2; it carries the start value 5 and page 10
    // carries 5 + 7 = 12.
    for (const testing::PdfWord& word : testing::pdfWords(documentPath)) {
        if (word.text.rfind("No.", 0) == 0) stamped[static_cast<std::size_t>(word.page - 1)] = word.text;
    }
    EXPECT_EQ(stamped, (std::vector<std::string>{"", "", "No.5", "No.6", "No.7", "No.8", "No.9", "No.10", "No.11",
                                                "No.12"}));
    // qpdf exits with 0 only when it finds the saved file's structure sound.
    EXPECT_EQ(testing::runTool("qpdf --check " + testing::shellQuote(documentPath)).exitCode, 0);

    // The next opening shows what the user had typed, not what validation completed.
    run(document, [&](win::ui::Script& script, CPageNumberingDialog& d) {
        script.inspect([&](Dialog&) {
            EXPECT_EQ(d.currentSelection(kIdcFontList), ipaex);
            EXPECT_EQ(d.itemText(kIdcSize), "14");
            EXPECT_EQ(d.itemText(kIdcFromPage), "3");
            // Still empty as typed, though the run stamped through page 10.
            EXPECT_EQ(d.itemText(kIdcToPage), "");
            EXPECT_EQ(d.itemText(kIdcStart), "5");
            // Total was never typed, so it is filled in again from the page count.
            EXPECT_EQ(d.itemText(kIdcTotal), "10");
            EXPECT_EQ(d.itemText(kIdcFormat), "No.%page%");
            EXPECT_EQ(d.checkedRadioButton(kIdcHeader, kIdcFooter), kIdcFooter);
            EXPECT_EQ(d.checkedRadioButton(kIdcAlignLeft, kIdcAlignRight), kIdcAlignRight);
            EXPECT_EQ(d.isButtonChecked(kIdcBackup), kUnchecked);
            // Footer and right alignment, restored from the stored settings, open bottom and right
            // and close top and left.
            EXPECT_TRUE(d.isItemEnabled(kIdcBottom));
            EXPECT_TRUE(d.isItemEnabled(kIdcRight));
            EXPECT_FALSE(d.isItemEnabled(kIdcTop));
            EXPECT_FALSE(d.isItemEnabled(kIdcLeft));
        });
    });
}

}  // namespace
}  // namespace quillmark
