#include "compose/name_replacement_lookup.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillmark {
namespace {

TEST(NameReplacementLookup, TheModeSelectsWhichNameIsReplacedAtThePosition) {
    NameReplacementTable table;
    confirmRows(table, std::vector<NameRow>{{"doc.pdf", "DOC", false}, {"one.pdf", "ONE", false}});
    table.namesAfter[2] = "left over from a longer table";
    const DocumentNames own{"own.pdf", "/d/own.pdf"};

    struct Case {
        ReplacementMode mode;
        int position;
        bool replaceNames;
        DocumentNames expected;
    };
    const Case cases[] = {
        {ReplacementMode::FileName, 0, true, {"DOC", "/d/own.pdf"}},
        {ReplacementMode::Path, 0, true, {"own.pdf", "DOC"}},
        {ReplacementMode::FileName, 1, true, {"ONE", "/d/own.pdf"}},
        {ReplacementMode::Path, 1, true, {"own.pdf", "ONE"}},
        {ReplacementMode::FileName, 0, false, own},  // option off
        // Positions not confirmed (the list grew since) keep the file's own names.
        {ReplacementMode::FileName, 2, true, own},
        {ReplacementMode::Path, 50, true, own},
        {ReplacementMode::FileName, 51, true, own},
        {ReplacementMode::FileName, -1, true, own},
    };
    for (const Case& c : cases) {
        table.mode = c.mode;
        EXPECT_EQ(namesToStamp(own, c.position, c.replaceNames, table), c.expected)
            << "position " << c.position << ", mode " << static_cast<int>(c.mode) << ", option " << c.replaceNames;
    }
}

TEST(NameReplacementLookup, AnEmptyTableTakesNoEffectAndRebuildIsNotConsulted) {
    NameReplacementTable table;
    table.namesAfter[0] = "stale";
    const DocumentNames own{"own.pdf", "/d/own.pdf"};
    EXPECT_EQ(namesToStamp(own, 0, true, table), own);

    confirmRows(table, std::vector<NameRow>{{"own.pdf", "", false}});
    markForRebuild(table);
    EXPECT_EQ(namesToStamp(own, 0, true, table), (DocumentNames{"", "/d/own.pdf"}));  // a confirmed empty name is stamped
}

}  // namespace
}  // namespace quillmark
