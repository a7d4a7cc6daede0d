#include "compose/name_replacement_pattern.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "compose/name_replacement_rows.h"

namespace quillmark {
namespace {

using Rows = std::vector<NameRow>;

NameRow checkedRow(std::string name) { return NameRow{name, name, true}; }

TEST(NameReplacementPattern, ReplacesInCheckedRowsAndClearsEveryCheckMark) {
    struct Case {
        const char* what;
        Rows rows;
        std::string search;
        std::string replacement;
        Rows expected;
    };
    const Case cases[] = {
        {"only checked rows change", {checkedRow("report.pdf"), {"memo.pdf", "memo.pdf", false}}, R"(\.pdf$)", "_v2.pdf",
         {{"report.pdf", "report_v2.pdf", false}, {"memo.pdf", "memo.pdf", false}}},
        {"every match is replaced", {checkedRow("a12b3")}, R"((\d+))", "No.$1", {{"a12b3", "aNo.12bNo.3", false}}},
        {"no match discards an earlier replacement", {{"memo.pdf", "old.pdf", true}}, "xyz", "q",
         {{"memo.pdf", "memo.pdf", false}}},
        {"an unchecked row keeps an earlier replacement", {{"memo.pdf", "old.pdf", false}}, "memo", "q",
         {{"memo.pdf", "old.pdf", false}}},
        {"dollar sequences", {checkedRow("abc")}, "b", "[$&|$`|$'|$$]", {{"abc", "a[b|a|c|$]c", false}}},
        // As the standard library's replacement reads it: the text before a later match starts
        // where the previous match ended.
        {"text before each match", {checkedRow("a12b3")}, R"(\d+)", "[$`]", {{"a12b3", "a[a]b[b]", false}}},
        {"case-sensitive", {checkedRow("Report.PDF")}, "pdf", "x", {{"Report.PDF", "Report.PDF", false}}},
        {"works on the name before, not on the name after", {{"a.pdf", "zzz", true}}, "a", "b",
         {{"a.pdf", "b.pdf", false}}},
        {"double-byte names", {checkedRow("第1章.pdf")}, "第(\\d)章", "Chapter$1", {{"第1章.pdf", "Chapter1.pdf", false}}},
        // The second byte of 表 (95 5C) is a backslash to the byte-wise matcher: 表d+ is 0x95 then \d+.
        {"trail byte 0x5C escapes the next character", {checkedRow("x\x95" "42y"), checkedRow("x表d")}, "表d+", "_",
         {{"x\x95" "42y", "x_y", false}, {"x表d", "x表d", false}}},
        {"trail byte 0x5C before a dot", {checkedRow("表.pdf"), checkedRow("\x95" ".pdf")}, "表.pdf", "=",
         {{"表.pdf", "表.pdf", false}, {"\x95" ".pdf", "=", false}}},
    };
    for (const Case& c : cases) {
        const std::optional<Rows> result = applyPatternToRows(c.rows, c.search, c.replacement);
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(*result, c.expected) << c.what;
    }
}

TEST(NameReplacementPattern, ReplacingTwiceGivesTheSameAsOnce) {
    const Rows rows{checkedRow("a12b3")};
    Rows once = *applyPatternToRows(rows, R"(\d+)", "<$&>");
    for (NameRow& row : once) row.checked = true;
    EXPECT_EQ(applyPatternToRows(once, R"(\d+)", "<$&>")->at(0).nameAfter, "a<12>b<3>");
}

TEST(NameReplacementPattern, PromotedNamesTakeASecondReplacement) {
    Rows rows = *applyPatternToRows(Rows{checkedRow("a12b3")}, R"((\d+))", "No.$1");
    rows = promoteReplacedNames(rows);
    rows[0].checked = true;
    EXPECT_EQ(*applyPatternToRows(rows, R"(No\.)", "#"), (Rows{{"aNo.12bNo.3", "a#12b#3", false}}));
}

TEST(NameReplacementPattern, EmptySearchPatternChangesNothing) {
    const Rows rows{{"a.pdf", "b.pdf", true}, {"c.pdf", "c.pdf", false}};
    EXPECT_EQ(applyPatternToRows(rows, "", "x"), rows);
}

TEST(NameReplacementPattern, WrongPatternChangesNothing) {
    const Rows rows{{"a.pdf", "A.pdf", false}, {"b.pdf", "B.pdf", true}, {"c.pdf", "c.pdf", true}};
    const std::string wrong[] = {
        "[", "(", "a)", "*a", "a{2,1}", "\\", "表", "ソ", "[b-a]", "(?<x>a)",
    };
    for (const std::string& pattern : wrong) {
        EXPECT_FALSE(applyPatternToRows(rows, pattern, "x")) << pattern;
    }
}

TEST(NameReplacementPattern, WrongPatternIsNotCompiledWhenNoRowIsChecked) {
    const Rows rows{{"a.pdf", "A.pdf", false}};
    EXPECT_EQ(applyPatternToRows(rows, "[", "x"), rows);
    EXPECT_EQ(applyPatternToRows(rows, std::string(kMaxSearchPatternBytes + 1, 'a'), "x"), rows);
}

TEST(NameReplacementPattern, PathologicalInputIsRefusedInsteadOfExhaustingTheStack) {
    const std::string path259 = "/" + std::string(254, 'a') + ".pdf";
    std::string suffixes;  // each match inserts the whole rest of the name 200 times
    for (int i = 0; i < 200; ++i) suffixes += "$'";
    struct Case {
        const char* what;
        std::string name;
        std::string search;
        std::string replacement;
    };
    const Case cases[] = {
        {"long name with a looping group", std::string(40000, 'a'), "(a|b)*", "x"},
        {"many states per character", path259, "(?:(){500}.)*", "x"},
        {"deep capture nesting in a loop", path259, std::string(60, '(') + "." + std::string(60, ')') + "*", "x"},
        {"pattern beyond its bound", "a", std::string(kMaxSearchPatternBytes + 1, 'a'), "x"},
        {"result that multiplies the name", path259, ".", suffixes},
        {"automaton too large", "a", "(a{1000}){1000}", "x"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(applyPatternToRows(Rows{checkedRow(c.name)}, c.search, c.replacement)) << c.what;
    }
    // Ordinary patterns on a full-length path stay well within the bounds.
    const Rows ok = *applyPatternToRows(Rows{checkedRow(path259)}, R"(^(.*)/(a+)\.(pdf|PDF)$)", "$1/$2_v2.$3");
    EXPECT_EQ(ok[0].nameAfter, "/" + std::string(254, 'a') + "_v2.pdf");
}

TEST(NameReplacementPattern, RandomPatternsNeverCrashAndFailWithoutChanges) {
    const std::string pieces[] = {"a", "b", ".", "*", "+", "?", "(", ")", "[", "]", "{", "}", "{2}", "{1,3}", "|",
                                  "^", "$", "\\", "\\d", "\\b", "(?:", "(?=", "(?!", "-", ",", "\x95", "\x5C",
                                  "表", "\x81", "\xFC", "$1", "$&", "$'", "$`"};
    const Rows rows{checkedRow("ab表ab12.pdf"), {"b.pdf", "B.pdf", false}, checkedRow("")};
    std::mt19937 random(20240607);
    for (int i = 0; i < 3000; ++i) {
        std::string search;
        std::string replacement;
        const int length = 1 + static_cast<int>(random() % 8);
        for (int j = 0; j < length; ++j) search += pieces[random() % std::size(pieces)];
        for (int j = 0; j < 3; ++j) replacement += pieces[random() % std::size(pieces)];
        const std::optional<Rows> result = applyPatternToRows(rows, search, replacement);
        if (!result) continue;
        ASSERT_EQ(result->size(), rows.size()) << search;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            EXPECT_EQ((*result)[r].nameBefore, rows[r].nameBefore) << search;
            EXPECT_FALSE((*result)[r].checked) << search;
        }
        EXPECT_EQ((*result)[1].nameAfter, "B.pdf") << search;
    }
}

}  // namespace
}  // namespace quillmark
