/*
 * Checks applyPatternToRows, which runs a regular expression over the name before of each checked
 * row and writes the result into that row's name after. It returns new rows with every check mark
 * cleared, or no rows and a refusal, so a refusal never leaves rows half changed. Unchecked rows
 * keep their name after. The matcher works on the bytes of double-byte names; a malformed pattern
 * is refused as WrongPattern, and a match or result past its bounds as TooComplex.
 */
#include "compose/name_replacement_pattern.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "compose/name_replacement_rows.h"
#include "support/plugin_layers.h"

namespace quillmark {
namespace {

using Rows = std::vector<compose::NameRow>;

// A row as freshly built and ticked: both names equal, and checked.
compose::NameRow checkedRow(std::string name) { return compose::NameRow{name, name, true}; }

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
        // The rows member is an optional that is empty on refusal, so it is asserted before it is
        // read.
        const std::optional<Rows> result = compose::applyPatternToRows(c.rows, c.search, c.replacement).rows;
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(*result, c.expected) << c.what;
    }
}

TEST(NameReplacementPattern, ReplacingTwiceGivesTheSameAsOnce) {
    const Rows rows{checkedRow("a12b3")};
    // The second run starts from the name before again, so the brackets are not doubled.
    Rows once = *applyPatternToRows(rows, R"(\d+)", "<$&>").rows;
    for (compose::NameRow& row : once) row.checked = true;
    EXPECT_EQ(compose::applyPatternToRows(once, R"(\d+)", "<$&>").rows->at(0).nameAfter, "a<12>b<3>");
}

TEST(NameReplacementPattern, PromotedNamesTakeASecondReplacement) {
    Rows rows = *compose::applyPatternToRows(Rows{checkedRow("a12b3")}, R"((\d+))", "No.$1").rows;
    // After promotion the replaced text is the name before, so the second pattern finds the No.
    // that the first one inserted.
    rows = compose::promoteReplacedNames(rows);
    rows[0].checked = true;
    EXPECT_EQ(*compose::applyPatternToRows(rows, R"(No\.)", "#").rows, (Rows{{"aNo.12bNo.3", "a#12b#3", false}}));
}

TEST(NameReplacementPattern, EmptySearchPatternChangesNothing) {
    const Rows rows{{"a.pdf", "b.pdf", true}, {"c.pdf", "c.pdf", false}};
    // An empty search returns the rows unchanged with their check marks still set, where a real
    // pattern would clear them.
    EXPECT_EQ(compose::applyPatternToRows(rows, "", "x").rows, rows);
}

TEST(NameReplacementPattern, WrongPatternChangesNothing) {
    const Rows rows{{"a.pdf", "A.pdf", false}, {"b.pdf", "B.pdf", true}, {"c.pdf", "c.pdf", true}};
    // Each is malformed in its own way: unbalanced brackets, nothing to repeat, a reversed count
    // or range, a lone backslash, an unfinished named group, and 表 and ソ, whose 0x5C trail bytes
    // end the pattern in a backslash; the 100000 opening brackets must also come back as
    // WrongPattern.
    const std::string wrong[] = {
        "[", "(", "a)", "*a", "a{2,1}", "\\", "表", "ソ", "[b-a]", "(?<x", std::string(100000, '(') + "a",
    };
    for (const std::string& pattern : wrong) {
        const compose::PatternReplacement result = applyPatternToRows(rows, pattern, "x");
        EXPECT_FALSE(result.rows) << pattern;
        EXPECT_EQ(result.refusal, compose::PatternRefusal::WrongPattern) << pattern;
    }
}

TEST(NameReplacementPattern, WrongPatternIsNotCompiledWhenNoRowIsChecked) {
    const Rows rows{{"a.pdf", "A.pdf", false}};
    // With no checked row the pattern is never compiled, so even a malformed one returns the rows
    // as they are.
    EXPECT_EQ(compose::applyPatternToRows(rows, "[", "x").rows, rows);
    EXPECT_EQ(compose::applyPatternToRows(Rows{{std::string(40, 'a') + "b", "", false}}, "(a+)+$", "x").rows,
              (Rows{{std::string(40, 'a') + "b", "", false}}))
        << "nor is a match run on an unchecked row";
}

// A path of 146 bytes with 22 folders: "/home/dir01/.../dir22/memo.pdf" with its letters as given.
std::string folderPath(const std::string& home, const std::string& dir, const std::string& memo, const std::string& pdf) {
    // Each part is a parameter so that the expected result of a replacement can be built with the
    // same helper; in bytes, /home/ is 6, the 22 folders of 6 bytes are 132 and memo.pdf is 8,
    // which totals 146.
    std::string path = "/" + home + "/";
    // Numbers below 10 take a leading zero, so every folder is five letters and a slash.
    for (int i = 1; i <= 22; ++i) path += dir + (i < 10 ? "0" : "") + std::to_string(i) + "/";
    return path + memo + "." + pdf;
}

TEST(NameReplacementPattern, ValidPatternsAreTakenWhateverTheNamesLength) {
    const std::string path = folderPath("home", "dir", "memo", "pdf");
    ASSERT_EQ(path.size(), 146u);
    // One slash, 254 letters and .pdf make 259 bytes.
    const std::string path259 = "/" + std::string(254, 'a') + ".pdf";
    struct Case {
        const char* what;
        std::string name;
        std::string search;
        std::string replacement;
        std::string expected;
    };
    // Where a case expects xx, the starred pattern first takes the whole name and then matches
    // once more, empty, at its end, which gives two replacements.
    const Case cases[] = {
        {"counted repetition on a path", path, "[a-z]{1,200}", "x", folderPath("x", "x", "x", "x")},
        {"repeated group of folders", path, R"((\w+/){2,40})", "X/", "/X/memo.pdf"},
        {"many states per character", path259, "(?:(){500}.)*", "x", "xx"},
        {"deep capture nesting in a loop", path259, std::string(60, '(') + "." + std::string(60, ')') + "*", "x", "xx"},
        {"long pattern", "a", std::string(5000, 'a'), "x", "a"},
        {"large counted repetitions", "a", "(a{1000}){1000}", "x", "a"},
        {"looping group over a long name", std::string(20000, 'a'), "(a|b)*", "x", "xx"},
        {"name longer than the result bound", std::string(40000, 'a'), "a$", "b", std::string(39999, 'a') + "b"},
        {"ordinary pattern on a full-length path", path259, R"(^(.*)/(a+)\.(pdf|PDF)$)", "$1/$2_v2.$3",
         "/" + std::string(254, 'a') + "_v2.pdf"},
        // Named groups are ECMAScript (2018); the matcher's other extensions are taken as well.
        {"named group", "a.pdf", "(?<x>a)", "[$1]", "[a].pdf"},
        {"^ and $ at the ends of the name only, . not across a line break", "a\nb", "^.|.$", "_", "_\n_"},
        {"a backslash in the replacement is kept, also as the second byte of 表", "a.pdf", "a", "表\\n", "表\\n.pdf"},
    };
    for (const Case& c : cases) {
        const std::optional<Rows> result = compose::applyPatternToRows(Rows{checkedRow(c.name)}, c.search, c.replacement).rows;
        ASSERT_TRUE(result) << c.what;
        // Compared with == inside EXPECT_TRUE so that a failure does not print names of tens of
        // thousands of bytes; the message shows at most 300 bytes.
        EXPECT_TRUE(result->at(0).nameAfter == c.expected) << c.what << ": " << result->at(0).nameAfter.substr(0, 300);
    }
}

TEST(NameReplacementPattern, MatchesBeyondTheMatchersBoundsAreRefusedAsTooComplex) {
    std::string suffixes;  // each match inserts the whole rest of the name 200 times
    for (int i = 0; i < 200; ++i) suffixes += "$'";
    struct Case {
        const char* what;
        std::string name;
        std::string search;
        std::string replacement;
    };
    // On the 259-byte name, the dot matches each byte and each match inserts 200 copies of what
    // follows it, so the copies total 200 × (0 + 1 + … + 258) = 200 × 33411 = 6682200 bytes.
    const Case cases[] = {
        {"nested repetition that backtracks without end", std::string(40, 'a') + "b", "(a+)+$", "x"},
        {"looping group beyond the matcher's memory", std::string(40000, 'a'), "(a|b)*", "x"},
        {"result that multiplies the name", "/" + std::string(254, 'a') + ".pdf", ".", suffixes},
    };
    for (const Case& c : cases) {
        // The unchecked second row shows that a refusal returns no rows at all, not rows that were
        // partly replaced.
        const Rows rows{checkedRow(c.name), {"b.pdf", "B.pdf", false}};
        const compose::PatternReplacement result = applyPatternToRows(rows, c.search, c.replacement);
        EXPECT_FALSE(result.rows) << c.what;
        EXPECT_EQ(result.refusal, compose::PatternRefusal::TooComplex) << c.what;
    }
}

TEST(NameReplacementPattern, RandomPatternsNeverCrashAndFailWithoutChanges) {
    const std::string pieces[] = {"a", "b", ".", "*", "+", "?", "(", ")", "[", "]", "{", "}", "{2}", "{1,3}", "|",
                                  "^", "$", "\\", "\\d", "\\b", "(?:", "(?=", "(?!", "-", ",", "\x95", "\x5C",
                                  "表", "\x81", "\xFC", "$1", "$&", "$'", "$`"};
    // The rows hold a double-byte name, an unchecked row and an empty checked name.
    const Rows rows{checkedRow("ab表ab12.pdf"), {"b.pdf", "B.pdf", false}, checkedRow("")};
    // A fixed seed makes the 3000 rounds repeat the same patterns on every run.
    std::mt19937 random(20240607);
    for (int i = 0; i < 3000; ++i) {
        std::string search;
        std::string replacement;
        const int length = 1 + static_cast<int>(random() % 8);
        for (int j = 0; j < length; ++j) search += pieces[random() % std::size(pieces)];
        for (int j = 0; j < 3; ++j) replacement += pieces[random() % std::size(pieces)];
        const std::optional<Rows> result = compose::applyPatternToRows(rows, search, replacement).rows;
        // Refusals are allowed; only a returned result is checked.
        if (!result) continue;
        ASSERT_EQ(result->size(), rows.size()) << search;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            EXPECT_EQ((*result)[r].nameBefore, rows[r].nameBefore) << search;
            EXPECT_FALSE((*result)[r].checked) << search;
        }
        // The unchecked row keeps its own name after, whatever the pattern.
        EXPECT_EQ((*result)[1].nameAfter, "B.pdf") << search;
    }
}

}  // namespace
}  // namespace quillmark
