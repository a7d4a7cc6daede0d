// Settings files saved from and loaded into the page numbering dialog by a scripted user, for a
// document open in the real host.
#include "settings/settings_file_handlers.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "compose/render_date.h"
#include "dialogs/page_numbering_dialog.h"
#include "dialogs/resource_ids.h"
#include "host/quillmark_pi_app.h"
#include "integration/support/scripted_numbering_dialog.h"
#include "settings/number_style.h"
#include "win/sys/cp932.h"
#include "win/sys/file_system.h"
#include "win/ui/scripted/scripted_backend.h"

namespace quillmark {
namespace {

using win::ui::Dialog;
using win::ui::kChecked;
using win::ui::kUnchecked;

// Where each field of a settings file lies.
enum Offset : std::size_t {
    // Text fields take 64 bytes each (kFont runs from 64 to 128) and integer fields take 4
    // (kColorR 192, kColorG 196, kColorB 200). kFormat alone spans 256 bytes, from 928 to 1184.
    // kEnd, 1252, is the length of a whole file, which the save tests check against the written
    // size.
    kSignature = 0, kFont = 64, kSize = 128, kColorR = 192, kColorG = 196, kColorB = 200, kFrom = 204, kTo = 268,
    kPosType = 332, kPosV = 336, kPosH = 340, kTop = 344, kBottom = 408, kLeft = 472, kRight = 536, kPosLeft = 600,
    kPosTop = 664, kRotate = 728, kSpread = 732, kStart = 736, kTotal = 800, kPageType = 864, kFormat = 928,
    kDateFormat = 1184, kBackup = 1248, kEnd = 1252,
};

// The bytes of a settings file put together field by field, everything else zero.
class FileImage {
public:
    // Starts as kEnd zero bytes, so any field not written stays zero. A text shorter than its
    // field is therefore followed by a zero. The signature "PageNumbering" has 13 bytes, so byte
    // 13 is the first zero of its 64-byte field.
    FileImage() : bytes_(kEnd, '\0') { text(kSignature, "PageNumbering"); }
    FileImage& text(std::size_t offset, std::string_view value) {
        // Replaces exactly value.size() bytes, so the image keeps its length while the value fits
        // inside it. No terminator is written; it relies on the zeros laid down by the
        // constructor.
        bytes_.replace(offset, value.size(), value);
        return *this;
    }
    FileImage& integer(std::size_t offset, std::int32_t value) {
        // The cast to unsigned keeps the two's complement bits. For example, -1 becomes
        // 0xFFFFFFFF.
        const auto bits = static_cast<std::uint32_t>(value);
        // Writes the lowest byte first (little-endian). For example, 0x0101 is stored as 01 01 00
        // 00, and -1 as four 0xFF bytes.
        for (std::size_t i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
        return *this;
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

void writeFile(const std::string& path, std::string_view bytes) {
    // Paths in these tests are code page 932 text and the stream is opened with a UTF-8 name, so
    // the path is converted first. Binary mode writes the bytes unchanged, zeros included.
    std::ofstream out(win::sys::cp932ToUtf8(path), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const std::string& path) {
    // An unreadable file turns into a marker text, so a comparison fails showing that text rather
    // than stopping on an empty optional.
    return win::sys::readFileBytes(path).value_or("(unreadable)");
}

// The dialog's texts are compared as code page 932, while transcript messages are UTF-8, so
// expected messages pass their literals through this.
std::string u8(std::string_view cp932) { return win::sys::cp932ToUtf8(cp932); }

// How the transcript names the page numbering dialog as an owner.
const std::string kOwner = u8("\"ページナンバリング\"");

// Every control, except the date picker and its sample, whose time moves between openings. An
// editable combo keeps its shown text; which of its items is selected is not part of it.
std::vector<std::string> persistentSnapshot(const CPageNumberingDialog& dialog) {
    std::vector<std::string> lines;
    // Each line is taken by value, so it can be trimmed without touching the snapshot it came
    // from.
    for (std::string line : testing::controlSnapshot(dialog)) {
        // rfind with position 0 tests whether the line starts with that id followed by a space.
        // Lines of the two moving controls are dropped whole.
        if (line.rfind("1048 ", 0) == 0 || line.rfind("1030 ", 0) == 0) continue;
        // Keeps only what comes before the last " selection " marker of the two combos, so their
        // selected item does not take part in the comparison.
        if (line.rfind("1028 ", 0) == 0 || line.rfind("1032 ", 0) == 0) line.erase(line.rfind(" selection "));
        lines.push_back(line);
    }
    return lines;
}

// Adds font learning to the scripted dialog fixture. Tests that write or expect a real font name
// in a settings file take it from here.
class SettingsFileTest : public testing::ScriptedNumberingDialogTest {
protected:
    // The font list entry of IPAexGothic and its shown text, learnt from a dialog.
    void learnFont(hostsdk::Document document) {
        // Opens the dialog once for the document only to read the font list. The learnt values
        // outlive this run and are used by later runs and file images.
        run(document, [&](win::ui::Script& script, CPageNumberingDialog& d) {
            script.inspect([&](Dialog&) {
                ipaex = fontEntry(d, "IPAexGothic");
                // An ASSERT inside the lambda ends only the lambda, but it still fails the test if
                // the font is not listed.
                ASSERT_GE(ipaex, 0);
                // The shown text, not the index, is what a settings file holds in its font field.
                ipaexShown = d.stringAt(kIdcFontList, ipaex);
            });
        });
    }

    // Stays -1 until learnFont finds the entry.
    int ipaex = -1;
    std::string ipaexShown;
};

// Every control is set through the script, and the file must match a hand-built image byte for
// byte, so each offset and encoding is checked at once.
TEST_F(SettingsFileTest, SavedFileHoldsTheShownSettingsAtTheirOffsets) {
    hostsdk::Document document = openDocument(10);
    learnFont(document);
    const std::string path = dir.file("保存設定.dat");
    run(document, [&](win::ui::Script& script, CPageNumberingDialog& d) {
        // Size " 14 " keeps its spaces in the file. From, to and total are emptied, so their
        // fields stay all zero. Free position is clicked on and then off, so posType is 0 although
        // its two positions are still saved. The backup box is clicked, and 0 is expected for it.
        script.pickItem(kIdcFontList, ipaex)
            .type(kIdcSize, " 14 ")
            .click(kIdcColorButton)
            .answerColor({200, 10, 20})
            .type(kIdcFromPage, "")
            .type(kIdcToPage, "")
            .type(kIdcTop, "11")
            .type(kIdcLeft, "13")
            .click(kIdcFooter)
            .click(kIdcAlignRight)
            .type(kIdcBottom, "12.5")
            .type(kIdcRight, "14")
            .click(kIdcFreePosition)
            .type(kIdcPosLeft, "20")
            .type(kIdcPosTop, "30")
            .click(kIdcFreePosition)
            .click(kIdcRotate)
            .click(kIdcSpread)
            .type(kIdcStart, "5")
            .type(kIdcTotal, "")
            .pickItem(kIdcPageType, 7)
            .type(kIdcFormat, "  No.%page%")
            .type(kIdcDateFormat, "yyyy年mm月")
            .click(kIdcBackup)
            .click(kIdcSaveSettingsFile)
            .answerSave(path)
            .inspect([&](Dialog&) {
                // After saving, the name field shows the file name without ".dat" and takes the
                // focus. The app remembers the name and the folder, with a trailing slash.
                EXPECT_EQ(d.itemText(kIdcSettingsFileName), "保存設定");
                EXPECT_EQ(d.focusId(), kIdcSettingsFileName);
                EXPECT_EQ(theApp().settingsFileName, "保存設定");
                EXPECT_EQ(theApp().settingsFileLocation, dir.path() + "/");
            })
            .click(kIdcClose);
    });

    // Fields not listed here (from, to, total) are expected to stay zero. The footer is written as
    // posV 0 and right alignment as posH 3.
    const FileImage expected = FileImage()
                                   .text(kFont, ipaexShown)
                                   .text(kSize, " 14 ")
                                   .integer(kColorR, 200)
                                   .integer(kColorG, 10)
                                   .integer(kColorB, 20)
                                   .integer(kPosType, 0)
                                   .integer(kPosV, 0)
                                   .integer(kPosH, 3)
                                   .text(kTop, "11")
                                   .text(kBottom, "12.5")
                                   .text(kLeft, "13")
                                   .text(kRight, "14")
                                   .text(kPosLeft, "20")
                                   .text(kPosTop, "30")
                                   .integer(kRotate, 1)
                                   .integer(kSpread, 1)
                                   .text(kStart, "5")
                                   .text(kPageType, numberStyleText(NumberStyle::RomanUpper))
                                   .text(kFormat, "  No.%page%")
                                   .text(kDateFormat, "yyyy年mm月")
                                   .integer(kBackup, 0);
    // A failed read would give the marker text, so the size check fails clearly first.
    const std::string written = readFile(path);
    EXPECT_EQ(written.size(), 1252u);
    EXPECT_EQ(written, expected.bytes());
    // The file system holds the name the user chose.
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/" + u8("保存設定.dat")));

    // The chooser started in the documents folder, for settings files.
    ASSERT_EQ(ui.saveRequests.size(), 1u);
    // Nothing was remembered before this save, so the chooser starts in the documents folder.
    EXPECT_EQ(ui.saveRequests[0].initialPath, documentsFolder + "/");
    EXPECT_EQ(ui.saveRequests[0].filter, "(*.dat)|*.dat||");
    EXPECT_EQ(ui.saveRequests[0].defaultExtension, "dat");
    EXPECT_NE(ui.saveRequests[0].owner, nullptr);

    // The registry holds the same shown texts; nothing was said to the user.
    EXPECT_EQ(storedText("size"), " 14 ");
    // The registry keeps the shown texts, spaces included.
    EXPECT_EQ(storedText("format"), "  No.%page%");
    // The registry names the alignment as a word, while the file holds the code 3.
    EXPECT_EQ(storedText("posH"), "RIGHT");
    EXPECT_EQ(messages(), std::vector<std::string>{});
}

// Saves onto an existing file twice. Answering No keeps the file untouched; answering Yes replaces
// it. A third save is cancelled, only to see where its chooser starts.
TEST_F(SettingsFileTest, OverwriteQuestionDecidesAndTheRegistryIsStoredEitherWay) {
    hostsdk::Document document = openDocument(10);
    const std::string path = dir.file("old.dat");
    writeFile(path, "keep");
    // The question embeds the full code page 932 path; u8 converts it when it is compared with the
    // transcript.
    const std::string question = path + " は既に存在します。\n上書きしますか?";
    // 100 spaces, "%page%" and 200 spaces make 306 bytes, longer than the 256-byte format field.
    const std::string longTemplate = std::string(100, ' ') + "%page%" + std::string(200, ' ');
    run(document, [&](win::ui::Script& script, CPageNumberingDialog& d) {
        chooseFont(script, d);
        script.type(kIdcSize, "16")
            .click(kIdcSaveSettingsFile)
            .answerSave(path)
            .answerMessageBox(win::ui::kIdNo, question)
            .inspect([&](Dialog&) {
                // With No answered, the placeholder contents remain, but the registry already
                // holds the new size. No file name is shown or remembered.
                EXPECT_EQ(readFile(path), "keep");
                EXPECT_EQ(storedText("size"), "16") << "stored before the file was chosen";
                EXPECT_EQ(d.itemText(kIdcSettingsFileName), "");
                EXPECT_EQ(theApp().settingsFileName, "");
            })
            .type(kIdcSize, "20")
            .type(kIdcFormat, longTemplate)
            .click(kIdcSaveSettingsFile)
            .answerSave(path)
            .answerMessageBox(win::ui::kIdYes, question)
            .inspect([&](Dialog&) { EXPECT_EQ(d.itemText(kIdcSettingsFileName), "old"); })
            // Now a name is shown: the next save starts where this one went.
            .click(kIdcSaveSettingsFile)
            .cancelChooser()
            .click(kIdcClose);
    });

    const std::string written = readFile(path);
    ASSERT_EQ(written.size(), 1252u);
    // The size field holds "20" and then a zero; only those 3 bytes are checked.
    EXPECT_EQ(written.substr(kSize, 3), std::string("20\0", 3));
    // The shown template is longer than its field: its first 255 bytes and a zero are kept.
    EXPECT_EQ(written.substr(kFormat, 256), longTemplate.substr(0, 255) + '\0');
    EXPECT_EQ(storedText("format"), longTemplate);

    // The first two choosers start in the documents folder, because the No answer remembered
    // nothing. The third starts in the folder of the file written by the Yes answer.
    ASSERT_EQ(ui.saveRequests.size(), 3u);
    EXPECT_EQ(ui.saveRequests[0].initialPath, documentsFolder + "/");
    EXPECT_EQ(ui.saveRequests[1].initialPath, documentsFolder + "/");
    EXPECT_EQ(ui.saveRequests[2].initialPath, dir.path() + "/");
    const std::string asked = "[warning] Quillmark " + kOwner + " yes-no: " + u8(question);
    // Two questions, one for each save that reached an existing file. The cancelled chooser adds
    // no message.
    EXPECT_EQ(messages(), (std::vector<std::string>{asked, asked}));
}

TEST_F(SettingsFileTest, SaveFailuresAreReportedAndKeepTheRememberedFile) {
    hostsdk::Document document = openDocument(10);
    // Remembered before the dialog opens, so the first chooser starts at that location.
    theApp().settingsFileName = "前の設定";
    theApp().settingsFileLocation = "/somewhere/前の設定.dat";
    run(document, [&](win::ui::Script& script, CPageNumberingDialog& d) {
        chooseFont(script, d);
        // Refused settings: no chooser, nothing stored.
        script.type(kIdcSize, "")
            .click(kIdcSaveSettingsFile)
            .answerMessageBox(win::ui::kIdOk, "サイズを入力して下さい。")
            .inspect([&](Dialog&) {
                EXPECT_EQ(d.focusId(), kIdcSize);
                EXPECT_TRUE(ui.saveRequests.empty());
                // std::nullopt shows that the refusal stored nothing in the registry, unlike a
                // save that reaches the chooser.
                EXPECT_EQ(storedText("size"), std::nullopt);
            });
        // A folder that does not exist: the name is shown, but the remembered file stays.
        script.type(kIdcSize, "12")
            .click(kIdcSaveSettingsFile)
            .answerSave(dir.file("missing/新しい設定.dat"))
            .answerMessageBox(win::ui::kIdOk, "ファイルに保存できません。")
            .inspect([&](Dialog&) {
                EXPECT_EQ(d.itemText(kIdcSettingsFileName), "新しい設定");
                EXPECT_EQ(theApp().settingsFileName, "前の設定");
                EXPECT_EQ(theApp().settingsFileLocation, "/somewhere/前の設定.dat");
            });
        // A file that takes none of its bytes (a full device) is not a saved file either.
        script.click(kIdcSaveSettingsFile)
            .answerSave("/dev/full")
            .answerMessageBox(win::ui::kIdYes)
            .answerMessageBox(win::ui::kIdOk, "ファイルに保存できません。")
            .click(kIdcClose);
    });
    // Only two choosers were opened, because the refused save never reached one.
    ASSERT_EQ(ui.saveRequests.size(), 2u);
    EXPECT_EQ(ui.saveRequests[0].initialPath, "/somewhere/前の設定.dat") << "the name shown at opening counts";
    const std::string cannotSave = "[error] Quillmark " + kOwner + " ok: " + u8("ファイルに保存できません。");
    // Messages in order: information for the refused size, then an error, a yes-no warning and an
    // error again.
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "[information] Quillmark " + kOwner + " ok: " + u8("サイズを入力して下さい。"),
                              cannotSave,
                              "[warning] Quillmark " + kOwner + " yes-no: " +
                                  u8("/dev/full は既に存在します。\n上書きしますか?"),
                              cannotSave,
                          }));
}

// A file laid out by hand is loaded, and every control is compared with the value placed at its
// offset.
TEST_F(SettingsFileTest, FileLaidOutByHandLoadsIntoEveryControl) {
    hostsdk::Document document = openDocument(10);
    learnFont(document);
    const std::string path = dir.file("読込設定.dat");
    // Colours outside 0..255 and a spread code of 7 test that values are taken without clamping,
    // and that only 1 counts as ticked. posV 0 and posH 0 select footer and right.
    writeFile(path, FileImage()
                        .text(kFont, ipaexShown)
                        .text(kSize, "9.5")
                        .integer(kColorR, 300)
                        .integer(kColorG, 7)
                        .integer(kColorB, -1)
                        .text(kFrom, "2")
                        .text(kTo, "7")
                        .integer(kPosType, 0)
                        .integer(kPosV, 0)
                        .integer(kPosH, 0)
                        .text(kTop, "1")
                        .text(kBottom, "2")
                        .text(kLeft, "3")
                        .text(kRight, "4")
                        .text(kPosLeft, "5")
                        .text(kPosTop, "6")
                        .integer(kRotate, 1)
                        .integer(kSpread, 7)
                        .text(kStart, "3")
                        .text(kTotal, "")
                        .text(kPageType, numberStyleText(NumberStyle::Arabic3))
                        .text(kFormat, "  P-%page%")
                        .text(kDateFormat, "yyyy")
                        .integer(kBackup, 0)
                        .bytes());
    run(document, [&](win::ui::Script& script, CPageNumberingDialog& d) {
        script.click(kIdcLoadSettingsFile).answerFiles({path}).inspect([&](Dialog&) {
            EXPECT_EQ(d.currentSelection(kIdcFontList), ipaex);
            const std::vector<std::pair<int, std::string>> texts{
                {kIdcSize, "9.5"}, {kIdcFromPage, "2"}, {kIdcToPage, "7"},      {kIdcTop, "1"},
                {kIdcBottom, "2"}, {kIdcLeft, "3"},     {kIdcRight, "4"},       {kIdcPosLeft, "5"},
                {kIdcPosTop, "6"}, {kIdcStart, "3"},    {kIdcTotal, ""},        {kIdcFormat, "  P-%page%"},
                {kIdcDateFormat, "yyyy"}, {kIdcPageType, numberStyleText(NumberStyle::Arabic3)},
                {kIdcSettingsFileName, "読込設定"},
                {kIdcDateSample, renderDate(*d.dateTime(kIdcDatePicker), "yyyy")},
            };
            for (const auto& [id, text] : texts) EXPECT_EQ(d.itemText(id), text) << id;
            // Colours as stored, not held to 0..255.
            EXPECT_EQ(d.colorButton.red, 300);
            EXPECT_EQ(d.colorButton.green, 7);
            EXPECT_EQ(d.colorButton.blue, -1);
            EXPECT_EQ(d.isButtonChecked(kIdcFreePosition), kUnchecked);
            EXPECT_EQ(d.checkedRadioButton(kIdcHeader, kIdcFooter), kIdcFooter);
            EXPECT_EQ(d.checkedRadioButton(kIdcAlignLeft, kIdcAlignRight), kIdcAlignRight) << "posH 0";
            EXPECT_EQ(d.isButtonChecked(kIdcRotate), kChecked);
            EXPECT_EQ(d.isButtonChecked(kIdcSpread), kUnchecked) << "only 1 ticks";
            EXPECT_EQ(d.isButtonChecked(kIdcBackup), kUnchecked);
            // Footer and right alignment leave only the bottom and right margins editable. The top
            // and left margins and the free position fields are disabled.
            for (int id : {kIdcBottom, kIdcRight}) EXPECT_TRUE(d.isItemEnabled(id)) << id;
            for (int id : {kIdcTop, kIdcLeft, kIdcPosLeft, kIdcPosTop}) EXPECT_FALSE(d.isItemEnabled(id)) << id;
            EXPECT_EQ(d.focusId(), kIdcSettingsFileName);
            EXPECT_EQ(theApp().settingsFileName, "読込設定");
            // A load remembers the full file path, while a save remembers only its folder.
            EXPECT_EQ(theApp().settingsFileLocation, path);
        });
        // Nothing of the load went to the registry.
        script.inspect([&](Dialog&) { EXPECT_EQ(storedText("size"), std::nullopt); });
    });
    // The open chooser asks for one existing file, filtered to ".dat", starting in the documents
    // folder.
    ASSERT_EQ(ui.openRequests.size(), 1u);
    const win::ui::FileOpenRequest& asked = ui.openRequests[0];
    EXPECT_EQ(asked.title, "設定ファイルを選択");
    EXPECT_EQ(asked.initialFolder, documentsFolder + "/");
    EXPECT_EQ(asked.filter, "(*.dat)|*.dat||");
    EXPECT_EQ(asked.defaultExtension, "dat");
    EXPECT_TRUE(asked.mustExist);
    EXPECT_FALSE(asked.multipleSelection);
    EXPECT_EQ(messages(), std::vector<std::string>{});
}

// Each case writes only the three position codes. posV 1 gives header, while 0 and 5 both give
// footer. posH 1 gives left, 2 centre, and 0, 3 and 7 give right. posType 1 checks free position,
// which enables its positions and rotation and disables the header, alignment and margin controls.
TEST_F(SettingsFileTest, PositionCodesSelectTheirControls) {
    struct Case {
        std::int32_t posType, posV, posH;
        int vertical, horizontal;
        std::vector<int> enabled, disabled;
    };
    const std::vector<Case> cases{
        {0, 1, 1, kIdcHeader, kIdcAlignLeft, {kIdcTop, kIdcLeft}, {kIdcBottom, kIdcRight, kIdcPosLeft}},
        {0, 5, 2, kIdcFooter, kIdcAlignCenter, {kIdcBottom}, {kIdcTop, kIdcLeft, kIdcRight, kIdcPosTop}},
        {0, 1, 7, kIdcHeader, kIdcAlignRight, {kIdcTop, kIdcRight}, {kIdcBottom, kIdcLeft}},
        {1, 1, 3, kIdcHeader, kIdcAlignRight, {kIdcPosLeft, kIdcPosTop, kIdcRotate},
         {kIdcHeader, kIdcAlignRight, kIdcTop, kIdcRight}},
    };
    hostsdk::Document document = openDocument(10);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const std::string path = dir.file("position" + std::to_string(i) + ".dat");
        // Every other field is zero, so the font and texts are loaded empty; only the position
        // controls are checked.
        writeFile(path, FileImage().integer(kPosType, c.posType).integer(kPosV, c.posV).integer(kPosH, c.posH).bytes());
        // A new dialog is opened for each case, so no case sees the state of the previous one.
        run(document, [&](win::ui::Script& script, CPageNumberingDialog& d) {
            script.click(kIdcLoadSettingsFile).answerFiles({path}).inspect([&](Dialog&) {
                EXPECT_EQ(d.isButtonChecked(kIdcFreePosition), c.posType == 1 ? kChecked : kUnchecked) << i;
                EXPECT_EQ(d.checkedRadioButton(kIdcHeader, kIdcFooter), c.vertical) << i;
                EXPECT_EQ(d.checkedRadioButton(kIdcAlignLeft, kIdcAlignRight), c.horizontal) << i;
                for (int id : c.enabled) EXPECT_TRUE(d.isItemEnabled(id)) << i << ": " << id;
                for (int id : c.disabled) EXPECT_FALSE(d.isItemEnabled(id)) << i << ": " << id;
            });
        });
    }
}

TEST_F(SettingsFileTest, SaveThenLoadReproducesEveryPersistentControl) {
    hostsdk::Document document = openDocument(10);
    learnFont(document);
    const std::string path = dir.file("round.dat");
    std::vector<std::string> saved;
    run(document, [&](win::ui::Script& script, CPageNumberingDialog& d) {
        // Free position is clicked three times and ends checked. Margins and positions are typed
        // while switching, so each text field holds a value when saved.
        script.pickItem(kIdcFontList, ipaex)
            .type(kIdcSize, "10.25")
            .click(kIdcColorButton)
            .answerColor({10, 20, 30})
            .type(kIdcFromPage, "")
            .type(kIdcToPage, "")
            .type(kIdcStart, "")
            .type(kIdcTotal, "")
            .click(kIdcAlignCenter)
            .type(kIdcTop, "7")
            .click(kIdcFreePosition)
            .type(kIdcPosLeft, "40.5")
            .click(kIdcFreePosition)
            .click(kIdcFooter)
            .type(kIdcBottom, "9")
            .click(kIdcFreePosition)
            .type(kIdcPosTop, "50")
            .click(kIdcSpread)
            .pickItem(kIdcPageType, 6)
            .type(kIdcFormat, "   %page% / %total%")
            .type(kIdcDateFormat, "  gggee年")
            .click(kIdcBackup)
            .click(kIdcSaveSettingsFile)
            .answerSave(path)
            .inspect([&](Dialog&) { saved = persistentSnapshot(d); })
            .click(kIdcClose);
    });
    // An empty snapshot would make the equality checks pass trivially.
    ASSERT_FALSE(saved.empty());
    // Forget the registry, so that only the file can bring the settings back.
    std::filesystem::remove_all(dir.file("registry"));

    // The registry is gone, so this opening shows defaults, which must differ from the saved state
    // before the load.
    run(document, [&](win::ui::Script& script, CPageNumberingDialog& d) {
        script.inspect([&](Dialog&) { EXPECT_NE(persistentSnapshot(d), saved) << "starts from the defaults"; })
            .click(kIdcLoadSettingsFile)
            .answerFiles({path})
            .inspect([&](Dialog&) {
                // Equality holds for every control except those filtered out by
                // persistentSnapshot.
                EXPECT_EQ(persistentSnapshot(d), saved);
                EXPECT_EQ(d.itemText(kIdcFormat), "   %page% / %total%");
                EXPECT_EQ(d.itemText(kIdcFromPage), "");
                EXPECT_EQ(d.itemText(kIdcDateSample), renderDate(*d.dateTime(kIdcDatePicker), "  gggee年"));
            });
    });
    EXPECT_EQ(messages(), std::vector<std::string>{});
}

// Each bad file is loaded in turn into the same dialog, which must stay exactly as it was, with
// nothing remembered and one error per file.
TEST_F(SettingsFileTest, FilesThatAreNoSettingsFileLeaveTheDialogAsItWas) {
    hostsdk::Document document = openDocument(10);
    const std::string notSettings = "[error] Quillmark " + kOwner + " ok: " +
                                    u8("ページナンバリングで保存したファイルではありません。");
    const std::string unreadable = "[error] Quillmark " + kOwner + " ok: " + u8("ファイルを読込できませんでした。");
    struct Case {
        std::string name;
        std::string bytes;
        std::string message;
    };
    // The signature stays in place and only its terminator is removed.
    std::string unterminated = FileImage().text(kSize, "30").bytes();
    // Bytes 13 to 63 become 'x', so the 64-byte signature field ends with no zero.
    unterminated.replace(13, 51, std::string(51, 'x'));  // the signature field holds no zero
    const std::vector<Case> cases{
        {"one more letter", FileImage().text(kSignature, "PageNumberingX").text(kSize, "30").bytes(), notSettings},
        {"lower case", FileImage().text(kSignature, "pagenumbering").text(kSize, "30").bytes(), notSettings},
        {"no zero", unterminated, notSettings},
        {"empty", "", notSettings},
        {"short signature", "PageNumber", notSettings},
        {"a folder", "", unreadable},
    };
    std::vector<std::string> expectedMessages;
    std::vector<std::string> before;
    run(document, [&](win::ui::Script& script, CPageNumberingDialog& d) {
        // From page is edited first, so the snapshot holds a non-default value that a partial load
        // would overwrite.
        script.type(kIdcFromPage, "4").inspect([&](Dialog&) { before = testing::controlSnapshot(d); });
        for (const Case& c : cases) {
            const std::string path = dir.file(c.name + ".dat");
            // A folder at the chosen path makes the read itself fail, which gives the unreadable
            // message rather than the signature one.
            if (c.name == "a folder") std::filesystem::create_directory(path);
            else writeFile(path, c.bytes);
            // One message is expected per case, in the order the cases run.
            expectedMessages.push_back(c.message);
            script.click(kIdcLoadSettingsFile).answerFiles({path}).inspect([&, name = c.name](Dialog&) {
                EXPECT_EQ(testing::controlSnapshot(d), before) << name;
                EXPECT_EQ(theApp().settingsFileName, "") << name;
                EXPECT_EQ(theApp().settingsFileLocation, "") << name;
            });
        }
    });
    EXPECT_EQ(messages(), expectedMessages);
}

// The file is cut at byte 198: signature, font, size and red are whole, and green has two of its
// four bytes. Every field past the cut keeps what the dialog showed.
TEST_F(SettingsFileTest, ShortFileChangesOnlyTheFieldsItHoldsWhole) {
    hostsdk::Document document = openDocument(10);
    const std::string path = dir.file("short.dat");
    // Signature, font, size and red whole; green cut after two of its bytes.
    writeFile(path, FileImage().text(kSize, "30").integer(kColorR, 9).integer(kColorG, 0x0101).bytes().substr(0, 198));
    run(document, [&](win::ui::Script& script, CPageNumberingDialog& d) {
        // The colour, from page and page type are set before loading, so what survives the short
        // load is visible.
        script.click(kIdcColorButton)
            .answerColor({1, 2, 3})
            .type(kIdcFromPage, "4")
            .pickItem(kIdcPageType, 2)
            .click(kIdcLoadSettingsFile)
            .answerFiles({path})
            .inspect([&](Dialog&) {
                EXPECT_EQ(d.itemText(kIdcSize), "30");
                EXPECT_EQ(d.colorButton.red, 9);
                // A green cut short is not read, so the earlier 2 stays.
                EXPECT_EQ(d.colorButton.green, 2);
                EXPECT_EQ(d.colorButton.blue, 3);
                // An empty font field clears the selection, whereas an unknown non-empty name
                // selects entry 0 in the next test.
                EXPECT_EQ(d.currentSelection(kIdcFontList), -1) << "an empty font selects nothing";
                EXPECT_EQ(d.itemText(kIdcFromPage), "4");
                EXPECT_EQ(d.currentSelection(kIdcPageType), 2);
                EXPECT_EQ(d.itemText(kIdcFormat), "%page%");
                EXPECT_EQ(d.isButtonChecked(kIdcBackup), kChecked);
                EXPECT_EQ(d.itemText(kIdcSettingsFileName), "short");
            });
    });
}

// Page type 5 is picked first, so the move to entry 0 is caused by the load.
TEST_F(SettingsFileTest, NamesMissingFromTheListsSelectTheirFirstEntry) {
    hostsdk::Document document = openDocument(10);
    const std::string path = dir.file("missing font.dat");
    writeFile(path, FileImage().text(kFont, "NoSuchFont-Regular").text(kPageType, "no such style").bytes());
    run(document, [&](win::ui::Script& script, CPageNumberingDialog& d) {
        script.pickItem(kIdcPageType, 5).click(kIdcLoadSettingsFile).answerFiles({path}).inspect([&](Dialog&) {
            EXPECT_EQ(d.currentSelection(kIdcFontList), 0);
            EXPECT_EQ(d.currentSelection(kIdcPageType), 0);
        });
    });
}

}  // namespace
}  // namespace quillmark
