/*
 * Checks the rows used for name replacement. buildRows makes one row for the document and, when
 * the file list is in use, one for each listed file, with names or paths as the mode says.
 * loadRows reads rows back from a confirmed table, and openRows builds when the table asks for a
 * rebuild and loads otherwise. promoteReplacedNames and setReplacedName each return a changed copy
 * of the rows.
 */
#include "compose/name_replacement_rows.h"

#include <gtest/gtest.h>

#include <vector>
#include "support/plugin_layers.h"

namespace quillmark {
namespace {

const compose::DocumentNames kDocument{"report.pdf", "/docs/report.pdf"};

// Two files are listed, and a third slot is filled beyond fileCount, so a reader that ignored the
// count would show it.
settings::FileList twoListedFiles() {
    settings::FileList list;
    list.entries[0] = {"/docs/2024/表紙.pdf", "3", "12"};
    list.entries[1] = {"memo.pdf", "1", "0"};  // no folder part
    list.entries[2] = {"/old/stale.pdf", "9", "9"};  // beyond fileCount: never read
    list.fileCount = 2;
    return list;
}

// Rows as built: name after equal to name before, unchecked.
std::vector<compose::NameRow> unchanged(std::vector<std::string> names) {
    std::vector<compose::NameRow> rows;
    for (std::string& name : names) rows.push_back(compose::NameRow{name, name, false});
    return rows;
}

TEST(NameReplacementRows, BuildTakesTheDocumentAndTheListedFilesInTheMode) {
    const settings::FileList list = twoListedFiles();
    struct Case {
        compose::ReplacementMode mode;
        bool fileListInUse;
        std::vector<compose::NameRow> expected;
    };
    const Case cases[] = {
        {compose::ReplacementMode::FileName, false, unchanged({"report.pdf"})},
        {compose::ReplacementMode::Path, false, unchanged({"/docs/report.pdf"})},
        {compose::ReplacementMode::FileName, true, unchanged({"report.pdf", "表紙.pdf", "memo.pdf"})},
        {compose::ReplacementMode::Path, true, unchanged({"/docs/report.pdf", "/docs/2024/表紙.pdf", "memo.pdf"})},
    };
    for (const Case& c : cases) {
        // Rows begin with the document's name or path, followed by each listed entry in the same
        // form when the list is in use; a listed name without folders stays as it is in both
        // modes.
        EXPECT_EQ(compose::buildRows(c.mode, kDocument, c.fileListInUse, list), c.expected)
            << "mode " << static_cast<int>(c.mode) << ", list " << c.fileListInUse;
    }
}

TEST(NameReplacementRows, FileNameIsThePartAfterTheLastSeparator) {
    EXPECT_EQ(compose::fileNameOfPath("/a/b/c.pdf"), "c.pdf");
    EXPECT_EQ(compose::fileNameOfPath("c.pdf"), "c.pdf");
    // A trailing separator leaves an empty file name.
    EXPECT_EQ(compose::fileNameOfPath("/a/b/"), "");
    EXPECT_EQ(compose::fileNameOfPath("/ソ表/能.pdf"), "能.pdf");  // trail bytes 0x5C inside the path
}

TEST(NameReplacementRows, LoadShowsTheConfirmedPositions) {
    compose::NameReplacementTable table;
    compose::confirmRows(table, std::vector<compose::NameRow>{{"a.pdf", "A.pdf", true}, {"b.pdf", "B.pdf", false}});
    const std::vector<compose::NameRow> all{{"a.pdf", "A.pdf", false}, {"b.pdf", "B.pdf", false}};
    // Loading clears the check mark that the first row was confirmed with.
    EXPECT_EQ(compose::loadRows(table, true), all);
    // Without the file list only the document's position is shown.
    EXPECT_EQ(compose::loadRows(table, false), std::vector<compose::NameRow>{all[0]});
}

TEST(NameReplacementRows, OpenBuildsAfreshOnlyWhenTheTableAsksForIt) {
    const settings::FileList list = twoListedFiles();
    compose::NameReplacementTable table;
    // A fresh table asks for a rebuild, so the first open equals a build in the default mode,
    // FileName.
    EXPECT_EQ(compose::openRows(table, kDocument, true, list), compose::buildRows(compose::ReplacementMode::FileName, kDocument, true, list));

    compose::confirmRows(table, std::vector<compose::NameRow>{{"report.pdf", "R.pdf", false}, {"表紙.pdf", "C.pdf", false}});
    // Another document is open now; the confirmed table is shown as it is.
    const compose::DocumentNames other{"other.pdf", "/x/other.pdf"};
    EXPECT_EQ(compose::openRows(table, other, true, list),
              (std::vector<compose::NameRow>{{"report.pdf", "R.pdf", false}, {"表紙.pdf", "C.pdf", false}}));

    // A mode change rebuilds the rows from the document and the list, discarding the replacements.
    compose::changeMode(table, compose::ReplacementMode::Path);
    EXPECT_EQ(compose::openRows(table, other, true, list), unchanged({"/x/other.pdf", "/docs/2024/表紙.pdf", "memo.pdf"}));
    EXPECT_EQ(table.count, 2);  // the confirmed names stay until the next confirmation
    EXPECT_EQ(table.namesAfter[0], "R.pdf");

    // Confirming clears the rebuild flag, which markForRebuild sets again; the mode stays Path, so
    // the rebuilt rows hold the document's path and, with the list off, nothing else.
    confirmRows(table, compose::openRows(table, other, true, list));
    compose::markForRebuild(table);
    EXPECT_EQ(openRows(table, kDocument, false, list), unchanged({"/docs/report.pdf"}));
}

TEST(NameReplacementRows, PromoteMakesTheNamesAfterTheNamesBefore) {
    const std::vector<compose::NameRow> rows{{"a.pdf", "A.pdf", true}, {"b.pdf", "b.pdf", false}};
    EXPECT_EQ(compose::promoteReplacedNames(rows), (std::vector<compose::NameRow>{{"A.pdf", "A.pdf", false}, {"b.pdf", "b.pdf", false}}));
}

TEST(NameReplacementRows, SetReplacedNameChangesOneNameAfter) {
    const std::vector<compose::NameRow> rows{{"a.pdf", "a.pdf", true}, {"b.pdf", "b.pdf", false}};
    EXPECT_EQ(compose::setReplacedName(rows, 1, "手直し.pdf"),
              (std::vector<compose::NameRow>{{"a.pdf", "a.pdf", true}, {"b.pdf", "手直し.pdf", false}}));
    // A position outside the rows returns them unchanged.
    EXPECT_EQ(compose::setReplacedName(rows, 2, "x"), rows);
    EXPECT_EQ(compose::setReplacedName(rows, -1, "x"), rows);
}

}  // namespace
}  // namespace quillmark
