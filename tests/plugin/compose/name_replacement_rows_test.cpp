#include "compose/name_replacement_rows.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillmark {
namespace {

const DocumentNames kDocument{"report.pdf", "/docs/report.pdf"};

FileList twoListedFiles() {
    FileList list;
    list.entries[0] = {"/docs/2024/表紙.pdf", "3", "12"};
    list.entries[1] = {"memo.pdf", "1", "0"};  // no folder part
    list.entries[2] = {"/old/stale.pdf", "9", "9"};  // beyond fileCount: never read
    list.fileCount = 2;
    return list;
}

std::vector<NameRow> unchanged(std::vector<std::string> names) {
    std::vector<NameRow> rows;
    for (std::string& name : names) rows.push_back(NameRow{name, name, false});
    return rows;
}

TEST(NameReplacementRows, BuildTakesTheDocumentAndTheListedFilesInTheMode) {
    const FileList list = twoListedFiles();
    struct Case {
        ReplacementMode mode;
        bool fileListInUse;
        std::vector<NameRow> expected;
    };
    const Case cases[] = {
        {ReplacementMode::FileName, false, unchanged({"report.pdf"})},
        {ReplacementMode::Path, false, unchanged({"/docs/report.pdf"})},
        {ReplacementMode::FileName, true, unchanged({"report.pdf", "表紙.pdf", "memo.pdf"})},
        {ReplacementMode::Path, true, unchanged({"/docs/report.pdf", "/docs/2024/表紙.pdf", "memo.pdf"})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(buildRows(c.mode, kDocument, c.fileListInUse, list), c.expected)
            << "mode " << static_cast<int>(c.mode) << ", list " << c.fileListInUse;
    }
}

TEST(NameReplacementRows, FileNameIsThePartAfterTheLastSeparator) {
    EXPECT_EQ(fileNameOfPath("/a/b/c.pdf"), "c.pdf");
    EXPECT_EQ(fileNameOfPath("c.pdf"), "c.pdf");
    EXPECT_EQ(fileNameOfPath("/a/b/"), "");
    EXPECT_EQ(fileNameOfPath("/ソ表/能.pdf"), "能.pdf");  // trail bytes 0x5C inside the path
}

TEST(NameReplacementRows, LoadShowsTheConfirmedPositions) {
    NameReplacementTable table;
    confirmRows(table, std::vector<NameRow>{{"a.pdf", "A.pdf", true}, {"b.pdf", "B.pdf", false}});
    const std::vector<NameRow> all{{"a.pdf", "A.pdf", false}, {"b.pdf", "B.pdf", false}};
    EXPECT_EQ(loadRows(table, true), all);
    EXPECT_EQ(loadRows(table, false), std::vector<NameRow>{all[0]});
}

TEST(NameReplacementRows, OpenBuildsAfreshOnlyWhenTheTableAsksForIt) {
    const FileList list = twoListedFiles();
    NameReplacementTable table;
    EXPECT_EQ(openRows(table, kDocument, true, list), buildRows(ReplacementMode::FileName, kDocument, true, list));

    confirmRows(table, std::vector<NameRow>{{"report.pdf", "R.pdf", false}, {"表紙.pdf", "C.pdf", false}});
    // Another document is open now; the confirmed table is shown as it is.
    const DocumentNames other{"other.pdf", "/x/other.pdf"};
    EXPECT_EQ(openRows(table, other, true, list),
              (std::vector<NameRow>{{"report.pdf", "R.pdf", false}, {"表紙.pdf", "C.pdf", false}}));

    // A mode change rebuilds the rows from the document and the list, discarding the replacements.
    changeMode(table, ReplacementMode::Path);
    EXPECT_EQ(openRows(table, other, true, list), unchanged({"/x/other.pdf", "/docs/2024/表紙.pdf", "memo.pdf"}));
    EXPECT_EQ(table.count, 2);  // the confirmed names stay until the next confirmation
    EXPECT_EQ(table.namesAfter[0], "R.pdf");

    confirmRows(table, openRows(table, other, true, list));
    markForRebuild(table);
    EXPECT_EQ(openRows(table, kDocument, false, list), unchanged({"/docs/report.pdf"}));
}

TEST(NameReplacementRows, PromoteMakesTheNamesAfterTheNamesBefore) {
    const std::vector<NameRow> rows{{"a.pdf", "A.pdf", true}, {"b.pdf", "b.pdf", false}};
    EXPECT_EQ(promoteReplacedNames(rows), (std::vector<NameRow>{{"A.pdf", "A.pdf", false}, {"b.pdf", "b.pdf", false}}));
}

TEST(NameReplacementRows, SetReplacedNameChangesOneNameAfter) {
    const std::vector<NameRow> rows{{"a.pdf", "a.pdf", true}, {"b.pdf", "b.pdf", false}};
    EXPECT_EQ(setReplacedName(rows, 1, "手直し.pdf"),
              (std::vector<NameRow>{{"a.pdf", "a.pdf", true}, {"b.pdf", "手直し.pdf", false}}));
    EXPECT_EQ(setReplacedName(rows, 2, "x"), rows);
    EXPECT_EQ(setReplacedName(rows, -1, "x"), rows);
}

}  // namespace
}  // namespace quillmark
