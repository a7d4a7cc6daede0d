// The name replacement dialog driven by a scripted user on a real document in the real host,
// opened directly and through the page numbering dialog's button.
#include "dialogs/name_replacement_dialog.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/name_replacement_handler.h"
#include "dialogs/name_replacement_ids.h"
#include "dialogs/page_numbering_dialog.h"
#include "dialogs/resource_ids.h"
#include "host/quillmark_pi_app.h"
#include "hostsdk/host_error.h"
#include "integration/support/dialog_rig.h"
#include "stamp/font_list.h"
#include "tables/host_config.h"
#include "win/sys/cp932.h"
#include "win/ui/backend.h"
#include "win/ui/scripted/scripted_backend.h"

namespace quillmark {
namespace {

using win::ui::Dialog;
using win::ui::Script;

constexpr char kPatternError[] = "正規表現パターンが違います。";

// The rows as the list shows them, as "before -> after" with a tick mark for a checked row.
std::vector<std::string> shownRows(const CFnamePathmodDialog& d) {
    // Each row becomes "[x] before -> after" or "[ ] before -> after", so a whole list can be
    // checked with one vector comparison, and an empty after-name shows as a trailing "-> ".
    std::vector<std::string> rows;
    for (const NameRow& row : d.rowsOfList()) {
        rows.push_back((row.checked ? "[x] " : "[ ] ") + row.nameBefore + " -> " + row.nameAfter);
    }
    return rows;
}

// The file list of the application object, with these paths.
void listFiles(const std::vector<std::string>& paths) {
    // Each entry takes the path, with "1" for both other fields. The mode change test calls this
    // twice and then sees only the second set of paths, so a later call replaces the earlier
    // entries rather than adding to them.
    std::vector<FileListEntry> entries;
    for (const std::string& path : paths) entries.push_back({path, "1", "1"});
    replaceEntries(theApp().fileList, entries);
}

// Gives each test a two-page document open in the host, the one whose name the rows show as
// report.pdf. The stamp test finds exactly two stamps, one per page.
class NameReplacementDialogTest : public testing::DialogRig {
protected:
    // The default config injects no host errors. The subclass below passes one that makes a single
    // host call fail.
    explicit NameReplacementDialogTest(hostapp::tables::HostConfig config = {}) : DialogRig(std::move(config)) {
        document_ = openDocument(2);
    }

    // Opens the dialog on the document and lets the script act in it; every step must be possible.
    int run(int fileListInUse, const std::function<void(Script&, CFnamePathmodDialog&)>& steps) {
        // The dialog reads document and fileListInUse when it opens: with 0 the rows hold the
        // document alone, and with 1 they also hold the listed files. Both must be set before
        // doModal.
        CFnamePathmodDialog dialog;
        dialog.document = document_;
        dialog.fileListInUse = fileListInUse;
        // The steps are queued before doModal because the scripted backend plays them during the
        // modal loop. They come already scoped to the name replacement dialog, so the tests' own
        // steps need no in() call.
        steps(ui.script().in(kIddNameReplacement), dialog);
        const int result = dialog.doModal(rig.tables().mainWindow);
        EXPECT_TRUE(ui.failures().empty()) << ui.transcript().text();
        EXPECT_TRUE(ui.script().empty()) << "every step taken";
        // Clearing matters where one test calls run several times, as the mode change test does.
        // Without it, unplayed steps of one opening would be played in the next.
        ui.script().clear();
        return result;
    }

    // The message boxes shown so far, as "icon owner: text".
    std::vector<std::string> messages() const {
        std::vector<std::string> shown;
        // Message boxes are kept across every opening in a test, so a test that opens the dialog
        // more than once sees all of them.
        for (const auto& entry : messageBoxes()) shown.push_back(entry.icon + " " + entry.owner + ": " + entry.text);
        return shown;
    }

    // Stays nullptr until the constructor opens the document. Every dialog in the tests points at
    // this one.
    hostsdk::Document document_ = nullptr;
};

// The host cannot tell the file name of a path the first time it is asked.
class NameReplacementWithoutFileNameTest : public NameReplacementDialogTest {
protected:
    NameReplacementWithoutFileNameTest() : NameReplacementDialogTest(withoutFileName()) {}

    static hostapp::tables::HostConfig withoutFileName() {
        hostapp::tables::HostConfig config;
        // The error is injected into the first fileNameOfPath call only. The dialog's opening
        // makes that call and fails, and the later mode pick makes the second call and gets the
        // real name.
        config.injectedErrors.push_back({"fileNameOfPath", 1, std::nullopt, hostsdk::errors::kGeneral});
        return config;
    }
};

// A dialog as the transcript names an owner: its caption in quotes, in UTF-8.
std::string ownerNamed(const std::string& caption) { return "\"" + win::sys::cp932ToUtf8(caption) + "\""; }

TEST_F(NameReplacementDialogTest, OpensThroughItsButtonWithTheDocumentAndTheFileListState) {
    listFiles({"/docs/a.pdf", "/docs/sub/b.pdf", "plain.pdf"});
    CPageNumberingDialog numbering(document_);
    // The steps for both openings of the name replacement dialog are queued in this one script,
    // ahead of the single doModal of the page numbering dialog.
    Script& script = ui.script().in(kIddPageNumbering);
    // With the several-files option on, the rows are the document and the listed files.
    script.click(kIdcReplaceNames).click(kIdcMultiFile).click(kIdcNameReplacement).in(kIddNameReplacement)
        .inspect([&](Dialog& dialog) {
            // The cast holds because the inspect step runs while the script is scoped to the name
            // replacement dialog.
            auto& d = static_cast<CFnamePathmodDialog&>(dialog);
            EXPECT_EQ(d.windowText(), "ファイル名orパスの置換");
            EXPECT_EQ(d.document, document_);
            // This is 1 because the several-files option was switched on just before the button
            // press.
            EXPECT_EQ(d.fileListInUse, 1);
            // The mode list starts on the file-name mode and offers two modes. The mode change
            // test picks item 1 to get whole paths.
            EXPECT_EQ(d.itemText(kIdcReplacementMode), "%fname% 置換");
            EXPECT_EQ(d.itemCount(kIdcReplacementMode), 2);
            const win::ui::ListView& list = d.rowList();
            ASSERT_EQ(list.columnCount(), 2);
            EXPECT_EQ(list.column(0).heading, "ファイル名置換前");
            EXPECT_EQ(list.column(1).heading, "ファイル名置換後");
            for (int c = 0; c < 2; ++c) {
                EXPECT_EQ(list.column(c).width, 350);
                EXPECT_EQ(list.column(c).alignment, win::ui::ColumnAlignment::Left);
            }
            // Only these bits are compared, so other extended style bits may also be set.
            const unsigned styles = win::ui::kListGridLines | win::ui::kListCheckBoxes | win::ui::kListFullRowSelect |
                                    win::ui::kListUnderlineCold;
            EXPECT_EQ(list.extendedStyle() & styles, styles);
            EXPECT_FALSE(list.singleSelection());
            // Every row starts unchecked, with its after-name equal to its before-name. In the
            // file-name mode, "/docs/sub/b.pdf" shows as b.pdf and the bare "plain.pdf" shows
            // unchanged.
            EXPECT_EQ(shownRows(d), (std::vector<std::string>{"[ ] report.pdf -> report.pdf", "[ ] a.pdf -> a.pdf",
                                                              "[ ] b.pdf -> b.pdf", "[ ] plain.pdf -> plain.pdf"}));
        })
        .click(2);
    // Without it, only the document; OK confirms that one row.
    script.in(kIddPageNumbering).click(kIdcMultiFile).click(kIdcNameReplacement).in(kIddNameReplacement)
        .inspect([&](Dialog& dialog) {
            auto& d = static_cast<CFnamePathmodDialog&>(dialog);
            // The second click on the several-files option switched it off again, so the dialog
            // gets 0 and builds only the document's row.
            EXPECT_EQ(d.fileListInUse, 0);
            EXPECT_EQ(shownRows(d), (std::vector<std::string>{"[ ] report.pdf -> report.pdf"}));
        })
        .click(1)
        .in(kIddPageNumbering)
        .click(kIdcClose);
    numbering.doModal(rig.tables().mainWindow);
    EXPECT_TRUE(ui.failures().empty()) << ui.transcript().text();
    EXPECT_TRUE(ui.script().empty()) << "every step taken";

    std::vector<std::string> opened;
    for (const auto& entry : ui.transcript().entriesOf(win::ui::TranscriptEntry::Kind::DialogOpened)) {
        // The transcript's owner tells which window each opening of the name replacement dialog
        // belonged to.
        if (entry.dialogId == kIddNameReplacement) opened.push_back(entry.owner);
    }
    EXPECT_EQ(opened, (std::vector<std::string>(2, ownerNamed("ページナンバリング")))) << "owned by the page numbering dialog";
    const NameReplacementTable& table = theApp().nameReplacementTable;
    // Only the second opening ended with OK (button 1). The table therefore holds just its one
    // row, and needsRebuild is false, so those rows come back on the next opening.
    EXPECT_EQ(table.count, 1);
    EXPECT_FALSE(table.needsRebuild);
}

TEST_F(NameReplacementDialogTest, ReplaceRewritesTheCheckedRowsOnlyAndClearsEveryMark) {
    listFiles({"/docs/memo.pdf", "/docs/a12b3.pdf"});
    run(1, [&](Script& script, CFnamePathmodDialog& d) {
        // Switching the box on with no row selected ticks every row, and switching it off clears
        // every mark. Row 0 is ticked again afterwards, so only it takes part in the first
        // replace.
        script.tickRow(kIdcNameRows, 0).click(kIdcCheckRows).click(kIdcCheckRows)  // box on, then off
            .tickRow(kIdcNameRows, 0)
            .type(kIdcSearchPattern, "\\.pdf$")
            .type(kIdcReplacementPattern, "_v2.pdf")
            .click(kIdcReplace)
            .inspect([&](Dialog&) {
                // Only the checked row is rewritten, and the replace then unticks every row. The
                // "\.pdf$" pattern turns report.pdf into report_v2.pdf.
                EXPECT_EQ(shownRows(d), (std::vector<std::string>{"[ ] report.pdf -> report_v2.pdf",
                                                                  "[ ] memo.pdf -> memo.pdf",
                                                                  "[ ] a12b3.pdf -> a12b3.pdf"}));
                EXPECT_EQ(d.itemText(kIdcSearchPattern), "\\.pdf$") << "the patterns stay for the next replace";
            });
        // Every match is replaced; Enter in a pattern field presses the replace button.
        script.tickRow(kIdcNameRows, 2)
            .type(kIdcSearchPattern, "(\\d+)")
            .type(kIdcReplacementPattern, "No.$1")
            .pressEnter()
            .inspect([&](Dialog&) {
                // The replacement refers to the first group, and every match is replaced. So
                // "a12b3.pdf" becomes "a" + "No.12" + "b" + "No.3" + ".pdf".
                EXPECT_EQ(shownRows(d)[2], "[ ] a12b3.pdf -> aNo.12bNo.3.pdf");
                EXPECT_EQ(shownRows(d)[0], "[ ] report.pdf -> report_v2.pdf") << "unchecked: kept";
            });
        // A checked row the pattern does not match loses its earlier replacement.
        script.tickRow(kIdcNameRows, 0).tickRow(kIdcNameRows, 2).type(kIdcSearchPattern, "^memo").click(kIdcReplace)
            .inspect([&](Dialog&) {
                // Neither row 0 nor row 2 matches "^memo", so both fall back to their
                // before-names. The memo row is unchecked, so it is not touched even though it
                // would match.
                EXPECT_EQ(shownRows(d), (std::vector<std::string>{"[ ] report.pdf -> report.pdf",
                                                                  "[ ] memo.pdf -> memo.pdf",
                                                                  "[ ] a12b3.pdf -> a12b3.pdf"}));
            })
            .click(2);
    });
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(theApp().nameReplacementTable.needsRebuild) << "cancel stores nothing";
    // Nothing was ever confirmed in this test, so the table is still empty.
    EXPECT_EQ(theApp().nameReplacementTable.count, 0);
}

TEST_F(NameReplacementDialogTest, PatternErrorAndEmptyPatternLeaveRowsAndCheckMarks) {
    listFiles({"/docs/memo.pdf", "/docs/list.pdf"});
    // This is the expected state after the empty-pattern step: rows 0 and 2 ticked by hand, and
    // every name unchanged.
    const std::vector<std::string> ticked{"[x] report.pdf -> report.pdf", "[ ] memo.pdf -> memo.pdf",
                                          "[x] list.pdf -> list.pdf"};
    run(1, [&](Script& script, CFnamePathmodDialog& d) {
        // An invalid pattern compiles on no row while none is checked: no message, nothing changes.
        script.type(kIdcSearchPattern, "[").click(kIdcReplace).inspect([&](Dialog&) {
            // With no row checked, the pattern "[" is never compiled, so no message box appears
            // and the row stays as it was.
            EXPECT_EQ(shownRows(d)[0], "[ ] report.pdf -> report.pdf");
        });
        // The box click ticks all three rows, because no row is selected. The replace then fails
        // to compile "[", shows the error, and is answered with OK.
        script.tickRow(kIdcNameRows, 0).tickRow(kIdcNameRows, 2).click(kIdcCheckRows).click(kIdcReplace)
            .answerMessageBox(win::ui::kIdOk, kPatternError)
            .inspect([&](Dialog&) {
                // After the failed replace, every mark and every name stays as it was.
                EXPECT_EQ(shownRows(d), (std::vector<std::string>{"[x] report.pdf -> report.pdf",
                                                                  "[x] memo.pdf -> memo.pdf",
                                                                  "[x] list.pdf -> list.pdf"}));
                EXPECT_EQ(d.isButtonChecked(kIdcCheckRows), win::ui::kChecked) << "the box stays on as well";
            });
        // An empty search pattern does nothing at all, not even clearing the marks.
        script.click(kIdcCheckRows).tickRow(kIdcNameRows, 0).tickRow(kIdcNameRows, 2)
            .type(kIdcSearchPattern, "")
            .type(kIdcReplacementPattern, "x")
            .click(kIdcReplace)
            .inspect([&](Dialog&) { EXPECT_EQ(shownRows(d), ticked); })
            .click(2);
    });
    // Exactly one message box appeared in the whole test: the pattern error, owned by the name
    // replacement dialog. The invalid pattern with no checked row and the empty pattern raised
    // none.
    EXPECT_EQ(messages(), (std::vector<std::string>{"information " + ownerNamed("ファイル名orパスの置換") + ": " +
                                                    win::sys::cp932ToUtf8(kPatternError)}));
}

TEST_F(NameReplacementDialogTest, PromotedNamesAreTheBasisOfTheNextReplacement) {
    run(0, [&](Script& script, CFnamePathmodDialog& d) {
        // run(0) gives a single row, the document, so switching the box on ticks just that row.
        script.click(kIdcCheckRows)  // on: every row ticked
            .type(kIdcSearchPattern, "^report")
            .type(kIdcReplacementPattern, "final-report")
            .click(kIdcReplace)
            .inspect([&](Dialog&) {
                // The replace unticks the row and also switches the box off.
                EXPECT_EQ(shownRows(d), (std::vector<std::string>{"[ ] report.pdf -> final-report.pdf"}));
                EXPECT_EQ(d.isButtonChecked(kIdcCheckRows), win::ui::kUnchecked);
            })
            .click(kIdcCheckRows)
            .click(kIdcPromote)
            .inspect([&](Dialog&) {
                // Promote makes each after-name the new before-name, and then clears the marks and
                // the box again after the box was switched on just before it.
                EXPECT_EQ(shownRows(d), (std::vector<std::string>{"[ ] final-report.pdf -> final-report.pdf"}));
                EXPECT_EQ(d.isButtonChecked(kIdcCheckRows), win::ui::kUnchecked);
            })
            .tickRow(kIdcNameRows, 0)
            .type(kIdcSearchPattern, "-")
            .type(kIdcReplacementPattern, "_")
            .click(kIdcReplace)
            .inspect([&](Dialog&) {
                // The replace now works on the promoted name, so "final-report.pdf" becomes
                // "final_report.pdf".
                EXPECT_EQ(shownRows(d), (std::vector<std::string>{"[ ] final-report.pdf -> final_report.pdf"}));
            })
            .click(1);
    });
    const NameReplacementTable& table = theApp().nameReplacementTable;
    EXPECT_EQ(table.count, 1);
    // OK stores the promoted before-name, not the document's real name report.pdf.
    EXPECT_EQ(table.namesBefore[0], "final-report.pdf");
    EXPECT_EQ(table.namesAfter[0], "final_report.pdf");
}

TEST_F(NameReplacementDialogTest, CheckBoxTicksTheSelectedRowsOrElseEveryRow) {
    listFiles({"/d/1.pdf", "/d/2.pdf", "/d/3.pdf", "/d/4.pdf"});
    auto checks = [](const CFnamePathmodDialog& d) {
        std::string marks;
        // One character per row, 'x' for ticked and '.' for not, for the five rows (the document
        // plus four listed files).
        for (const NameRow& row : d.rowsOfList()) marks += row.checked ? 'x' : '.';
        return marks;
    };
    run(1, [&](Script& script, CFnamePathmodDialog& d) {
        script.selectRows(kIdcNameRows, {0, 2, 3}).click(kIdcCheckRows).inspect([&](Dialog&) {
            // Switching the box on with rows 0, 2 and 3 selected ticks only those rows. Focus then
            // goes back to the list.
            EXPECT_EQ(checks(d), "x.xx.");
            EXPECT_EQ(d.focusId(), kIdcNameRows);
        });
        script.selectRows(kIdcNameRows, {2, 3}).click(kIdcCheckRows).inspect([&](Dialog&) {
            // The next click switches the box off and unticks only the selected rows 2 and 3, so
            // row 0 keeps its tick.
            EXPECT_EQ(checks(d), "x....");
        });
        script.clickRow(kIdcNameRows, 4).click(kIdcCheckRows).inspect([&](Dialog&) { EXPECT_EQ(checks(d), "xxxxx"); });
        script.selectRows(kIdcNameRows, {}).click(kIdcCheckRows).inspect([&](Dialog&) {
            // Switched off with no row selected, the box unticks every row.
            EXPECT_EQ(checks(d), ".....");
        });
    });
}

TEST_F(NameReplacementDialogTest, ClickedRowIsCopiedToTheCorrectionFieldAndCorrectedByHand) {
    listFiles({"/docs/memo.pdf", "/docs/list.pdf"});
    run(1, [&](Script& script, CFnamePathmodDialog& d) {
        // Clicking a row copies its after-name into the correction field.
        script.clickRow(kIdcNameRows, 1).inspect([&](Dialog&) { EXPECT_EQ(d.itemText(kIdcCorrection), "memo.pdf"); });
        // Correct writes the field into the after-name of the selected row, row 1 here. The
        // before-name stays.
        script.type(kIdcCorrection, "議事録.pdf").click(kIdcCorrect).inspect([&](Dialog&) {
            EXPECT_EQ(shownRows(d), (std::vector<std::string>{"[ ] report.pdf -> report.pdf",
                                                              "[ ] memo.pdf -> 議事録.pdf",
                                                              "[ ] list.pdf -> list.pdf"}));
        });
        // Several rows selected: the first of them is copied and corrected.
        script.selectRows(kIdcNameRows, {1, 2}).inspect([&](Dialog&) {
            // With rows 1 and 2 selected, the field takes the after-name of row 1, the first
            // selected.
            EXPECT_EQ(d.itemText(kIdcCorrection), "議事録.pdf");
        });
        // An empty correction is accepted, so row 1's after-name becomes empty, as the next check
        // shows.
        script.type(kIdcCorrection, "").click(kIdcCorrect);
        // Without a selection the field and the rows stay as they are.
        script.selectRows(kIdcNameRows, {}).type(kIdcCorrection, "lost.pdf").click(kIdcCorrect)
            .inspect([&](Dialog&) {
                EXPECT_EQ(d.itemText(kIdcCorrection), "lost.pdf");
                // With no selection, Correct changes no row, and the typed text stays in the
                // field.
                EXPECT_EQ(shownRows(d), (std::vector<std::string>{"[ ] report.pdf -> report.pdf",
                                                                  "[ ] memo.pdf -> ",
                                                                  "[ ] list.pdf -> list.pdf"}));
            })
            .click(1);
    });
    // OK stores the empty after-name of row 1 as it is.
    EXPECT_EQ(theApp().nameReplacementTable.namesAfter[1], "");
}

TEST_F(NameReplacementDialogTest, EvenRowsAreTintedPaleBlueInBothColumns) {
    listFiles({"/d/1.pdf", "/d/2.pdf", "/d/3.pdf"});
    run(1, [&](Script& script, CFnamePathmodDialog& d) {
        script.inspect([&](Dialog&) {
            // There are four rows: the document and three listed files.
            for (int row = 0; row < 4; ++row) {
                for (int column = 0; column < 2; ++column) {
                    const win::ui::CellColors colors = d.cellColors(kIdcNameRows, row, column);
                    // Rows 0 and 2 get the background RGB(233, 243, 251) in both columns, and odd
                    // rows keep the default background. No cell gets its own text colour.
                    if (row % 2 == 0) {
                        EXPECT_EQ(colors.background, (win::ui::Rgb{233, 243, 251})) << row << "," << column;
                    } else {
                        EXPECT_FALSE(colors.background.has_value()) << row << "," << column;
                    }
                    EXPECT_FALSE(colors.text.has_value());
                }
            }
        });
    });
}

TEST_F(NameReplacementDialogTest, ConfirmedRowsReturnUntilTheModeChangeRebuildsThemEvenWhenCancelled) {
    listFiles({"/docs/memo.pdf"});
    run(1, [&](Script& script, CFnamePathmodDialog&) {
        // Row 1 is memo.pdf, the single listed file. The replace turns it into note.pdf, and OK
        // confirms both rows.
        script.tickRow(kIdcNameRows, 1).type(kIdcSearchPattern, "memo").type(kIdcReplacementPattern, "note")
            .click(kIdcReplace).click(1);
    });
    // Reopened: the confirmed rows, unchecked, with empty pattern fields, even after the list changed.
    listFiles({"/docs/other.pdf", "/docs/more.pdf"});
    run(1, [&](Script& script, CFnamePathmodDialog& d) {
        script.inspect([&](Dialog&) {
            // The confirmed rows come back from the table. The new file list does not count, since
            // needsRebuild is still false.
            EXPECT_EQ(shownRows(d), (std::vector<std::string>{"[ ] report.pdf -> report.pdf",
                                                              "[ ] memo.pdf -> note.pdf"}));
            EXPECT_EQ(d.itemText(kIdcSearchPattern), "");
            EXPECT_EQ(d.itemText(kIdcReplacementPattern), "");
        });
        // A new mode: the rows are built afresh from the document and the current list.
        script.type(kIdcSearchPattern, "kept").pickItem(kIdcReplacementMode, 1).inspect([&](Dialog&) {
            // The rows hold code page 932 text, so the UTF-8 document path is converted before the
            // comparison.
            const std::string own = win::sys::utf8ToCp932(documentPath);
            EXPECT_EQ(shownRows(d), (std::vector<std::string>{"[ ] " + own + " -> " + own,
                                                              "[ ] /docs/other.pdf -> /docs/other.pdf",
                                                              "[ ] /docs/more.pdf -> /docs/more.pdf"}));
            EXPECT_EQ(d.itemText(kIdcSearchPattern), "kept");
        });
        script.click(2);
    });
    const NameReplacementTable& table = theApp().nameReplacementTable;
    EXPECT_EQ(table.mode, ReplacementMode::Path);
    // The mode change itself is stored even though the dialog ended with Cancel. It also sets
    // needsRebuild, while the confirmed names stay untouched.
    EXPECT_TRUE(table.needsRebuild);
    EXPECT_EQ(table.count, 2) << "the confirmed names stay as they were";
    EXPECT_EQ(table.namesAfter[1], "note.pdf");

    // The next opening builds the rows in the new mode.
    run(0, [&](Script& script, CFnamePathmodDialog& d) {
        script.inspect([&](Dialog&) {
            // The next opening starts in the stored path mode and, because needsRebuild is set,
            // rebuilds the rows, here from the document alone since run(0) was used.
            EXPECT_EQ(d.currentSelection(kIdcReplacementMode), 1);
            EXPECT_EQ(shownRows(d), (std::vector<std::string>{"[ ] " + win::sys::utf8ToCp932(documentPath) + " -> " +
                                                              win::sys::utf8ToCp932(documentPath)}));
        });
    });
}

TEST_F(NameReplacementWithoutFileNameTest, FileNameTheHostCannotTellIsReportedAndLeavesAnEmptyRow) {
    listFiles({"/docs/memo.pdf"});
    const int result = run(1, [&](Script& script, CFnamePathmodDialog& d) {
        // The failed call happens while the dialog opens, so its error message is answered first.
        // The document's row then shows empty names on both sides.
        script.answerMessageBox(win::ui::kIdOk).inspect([&](Dialog&) {
            EXPECT_EQ(shownRows(d), (std::vector<std::string>{"[ ]  -> ", "[ ] memo.pdf -> memo.pdf"}));
        });
        // The mode list asks again; now the host answers.
        script.pickItem(kIdcReplacementMode, 0).inspect([&](Dialog&) {
            EXPECT_EQ(shownRows(d)[0], "[ ] report.pdf -> report.pdf");
        }).click(1);
    });
    EXPECT_EQ(result, win::ui::kIdOk);
    const std::vector<std::string> shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    // The one message has the error icon and names the method whose host call failed.
    EXPECT_EQ(shown[0].rfind("error ", 0), 0u) << shown[0];
    EXPECT_NE(shown[0].find("METHOD = [CQuillmarkPIApp::GetPDFFileName()]"), std::string::npos) << shown[0];
}

TEST_F(NameReplacementDialogTest, ConfirmedNameIsStampedByTheNextRun) {
    CPageNumberingDialog numbering(document_);
    int ipaex = -1;
    Script& script = ui.script().in(kIddPageNumbering);
    // The first opening only looks up the index of the IPAexGothic entry in the font list. The
    // ASSERT below stops the test if no entry has that name.
    script.inspect([&](Dialog&) {
        for (int i = 0; i < numbering.itemCount(kIdcFontList); ++i) {
            if (fontNameOfEntry(numbering, kIdcFontList, i) == "IPAexGothic") ipaex = i;
        }
    });
    numbering.doModal(rig.tables().mainWindow);
    ui.script().clear();
    ASSERT_GE(ipaex, 0);

    // The format stamps the file name in brackets. The name replacement then turns "report.pdf"
    // into "final.pdf" on row 0 and confirms it with OK before the run is executed.
    script.in(kIddPageNumbering)
        .pickItem(kIdcFontList, ipaex)
        .type(kIdcFormat, "[%fname%]")
        .click(kIdcBackup)
        .click(kIdcReplaceNames)
        .click(kIdcNameReplacement)
        .in(kIddNameReplacement)
        .tickRow(kIdcNameRows, 0)
        .type(kIdcSearchPattern, "^report")
        .type(kIdcReplacementPattern, "final")
        .click(kIdcReplace)
        .click(1)
        .in(kIddPageNumbering)
        .click(kIdcExecute)
        .answerMessageBox(win::ui::kIdYes)
        .answerMessageBox(win::ui::kIdOk)
        .click(kIdcClose);
    numbering.doModal(rig.tables().mainWindow);
    EXPECT_TRUE(ui.failures().empty()) << ui.transcript().text();
    EXPECT_TRUE(ui.script().empty()) << "every step taken";
    // The document is saved so that the stamped file can be read from disk.
    rig.save(document_);

    std::vector<std::string> stamped;
    for (const testing::PdfWord& word : testing::pdfWords(documentPath)) {
        if (word.text.find('[') != std::string::npos) stamped.push_back(word.text);
    }
    // One stamp is found per page of the two-page document, each carrying the replaced name. qpdf
    // --check must then report no errors in the saved file.
    EXPECT_EQ(stamped, (std::vector<std::string>{"[final.pdf]", "[final.pdf]"}));
    EXPECT_EQ(testing::runTool("qpdf --check " + testing::shellQuote(documentPath)).exitCode, 0);
}

}  // namespace
}  // namespace quillmark
