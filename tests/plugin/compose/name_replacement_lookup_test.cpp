/*
 * Checks namesToStamp, which picks the names stamped for a document at a position. When the option
 * is on and the position lies within the table's confirmed count, the confirmed name after
 * replaces the file name or the path, as the table's mode says; otherwise the document's own names
 * are kept. Entries beyond the count are never read, and neither is the rebuild flag.
 */
#include "compose/name_replacement_lookup.h"

#include <gtest/gtest.h>

#include <vector>
#include "support/plugin_layers.h"

namespace quillmark {
namespace {

TEST(NameReplacementLookup, TheModeSelectsWhichNameIsReplacedAtThePosition) {
    compose::NameReplacementTable table;
    compose::confirmRows(table, std::vector<compose::NameRow>{{"doc.pdf", "DOC", false}, {"one.pdf", "ONE", false}});
    // Written past the confirmed count of 2, so the cases at position 2 prove that slots beyond
    // the count are ignored.
    table.namesAfter[2] = "left over from a longer table";
    const compose::DocumentNames own{"own.pdf", "/d/own.pdf"};

    struct Case {
        compose::ReplacementMode mode;
        int position;
        bool replaceNames;
        compose::DocumentNames expected;
    };
    const Case cases[] = {
        {compose::ReplacementMode::FileName, 0, true, {"DOC", "/d/own.pdf"}},
        {compose::ReplacementMode::Path, 0, true, {"own.pdf", "DOC"}},
        {compose::ReplacementMode::FileName, 1, true, {"ONE", "/d/own.pdf"}},
        {compose::ReplacementMode::Path, 1, true, {"own.pdf", "ONE"}},
        {compose::ReplacementMode::FileName, 0, false, own},  // option off
        // Positions not confirmed (the list grew since) keep the file's own names.
        {compose::ReplacementMode::FileName, 2, true, own},
        {compose::ReplacementMode::Path, 50, true, own},
        {compose::ReplacementMode::FileName, 51, true, own},
        {compose::ReplacementMode::FileName, -1, true, own},
    };
    for (const Case& c : cases) {
        table.mode = c.mode;
        EXPECT_EQ(compose::namesToStamp(own, c.position, c.replaceNames, table), c.expected)
            << "position " << c.position << ", mode " << static_cast<int>(c.mode) << ", option " << c.replaceNames;
    }
}

TEST(NameReplacementLookup, AnEmptyTableTakesNoEffectAndRebuildIsNotConsulted) {
    compose::NameReplacementTable table;
    // The count is still 0, so even a filled first slot is not used.
    table.namesAfter[0] = "stale";
    const compose::DocumentNames own{"own.pdf", "/d/own.pdf"};
    EXPECT_EQ(compose::namesToStamp(own, 0, true, table), own);

    compose::confirmRows(table, std::vector<compose::NameRow>{{"own.pdf", "", false}});
    // The rebuild flag does not stop the lookup; the confirmed rows stay in effect until they are
    // confirmed again.
    compose::markForRebuild(table);
    EXPECT_EQ(compose::namesToStamp(own, 0, true, table), (compose::DocumentNames{"", "/d/own.pdf"}));  // a confirmed empty name is stamped
}

}  // namespace
}  // namespace quillmark
