/*
 * Tests the ListView row model on its own and inside TestDialog, the last test under a scripted
 * backend. listOf builds a list of plain rows named after their indexes, and the first three tests
 * call the model directly: out-of-range indexes, check marks, multiple selection and single
 * selection. The custom-draw test asks the dialog for the colours its handler gives each cell. The
 * last test drives the file list through UserInput while the dialog is modal and compares the
 * notifications the dialog logged, in order, with the expected list.
 */
#include "win/ui/list_view.h"

#include <gtest/gtest.h>

#include "platform/win/ui/support/test_dialog.h"
#include "win/ui/scripted/scripted_backend.h"
#include "win/ui/user_input.h"

using namespace win::ui;
using namespace testui;

namespace {

// Row i is inserted at index i, so its first column reads "row i". Single selection is set before
// any row exists.
ListView listOf(int rows, bool single = false) {
    ListView list;
    list.setSingleSelection(single);
    for (int i = 0; i < rows; ++i) {
        list.insertItem(i, "row " + std::to_string(i));
    }
    return list;
}

TEST(ListView, RowsCellsAndOutOfRangeIndexes) {
    ListView list = listOf(2);
    // An index past the end appends: in a two-row list, 99 lands at 2. A negative index is refused
    // with -1.
    EXPECT_EQ(list.insertItem(99, "appended"), 2);
    EXPECT_EQ(list.insertItem(-1, "refused"), -1);
    // Text can be set in column 3 with no columns inserted, and the row's other columns then read
    // empty.
    EXPECT_TRUE(list.setItemText(2, 3, "fourth column"));
    EXPECT_EQ(list.itemText(2, 3), "fourth column");
    EXPECT_EQ(list.itemText(2, 1), "");
    // Row 7 does not exist, so reading gives empty text and setting fails.
    EXPECT_EQ(list.itemText(7, 0), "");
    EXPECT_FALSE(list.setItemText(7, 0, "x"));
    // After the append the rows are 0..2, so deleting row 3 fails.
    EXPECT_FALSE(list.deleteItem(3));
    EXPECT_TRUE(list.deleteItem(0));
    // Deleting row 0 shifts the rows up, so index 0 now holds "row 1".
    EXPECT_EQ(list.itemText(0, 0), "row 1");
    // With no columns, index 5 clamps to 0. Inserting "Size" at 0 then pushes "Name" to column 1.
    EXPECT_EQ(list.insertColumn(5, {"Name", ColumnAlignment::Left, 100}), 0);
    EXPECT_EQ(list.insertColumn(0, {"Size", ColumnAlignment::Right, 60}), 0);
    EXPECT_EQ(list.column(1).heading, "Name");
}

TEST(ListView, CheckMarksAndMultipleSelection) {
    ListView list = listOf(5);
    list.setCheckState(1, true);
    list.setCheckState(3, true);
    list.setCheckState(3, false);
    EXPECT_TRUE(list.checkState(1));
    EXPECT_FALSE(list.checkState(3));

    for (int row : {4, 1, 2}) {
        list.setItemSelected(row, true);
    }
    // Rows come back ascending, whatever order they were selected in.
    EXPECT_EQ(list.selectedItems(), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(list.selectedCount(), 3);
    // With no argument the first selected row is returned. With a row, the next selected row after
    // it is returned: 2 gives 4, and 4 gives -1.
    EXPECT_EQ(list.nextSelectedItem(), 1);
    EXPECT_EQ(list.nextSelectedItem(2), 4);
    EXPECT_EQ(list.nextSelectedItem(4), -1);
    // Deleting from the last selected row to the first keeps the indexes valid.
    const auto selected = list.selectedItems();
    // In this order rows 4, 2 and 1 are deleted. Deleting 1 first would move rows 2 and 4 to 1 and
    // 3.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        list.deleteItem(*it);
    }
    EXPECT_EQ(list.itemCount(), 2);
    // Rows 0 and 3 remain, so index 1 holds "row 3".
    EXPECT_EQ(list.itemText(1, 0), "row 3");
    EXPECT_EQ(list.selectedCount(), 0);
}

TEST(ListView, SingleSelectionKeepsOneRow) {
    ListView list = listOf(3, true);
    list.setItemSelected(0, true);
    list.setItemSelected(2, true);
    // In a single-selection list, selecting row 2 drops row 0.
    EXPECT_EQ(list.selectedItems(), (std::vector<int>{2}));
}

TEST(ListView, CustomDrawHandlerColoursEvenRows) {
    TestDialog dialog;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 2; ++column) {
            const CellColors colors = dialog.cellColors(kFileList, row, column);
            // Even rows (0 and 2) get kStripe in both columns. Text colour is never set.
            EXPECT_EQ(colors.background, row % 2 == 0 ? std::optional<Rgb>(kStripe) : std::nullopt) << row;
            EXPECT_FALSE(colors.text.has_value());
        }
    }
    EXPECT_FALSE(dialog.cellColors(kPageList, 0, 0).background.has_value());  // no handler there
}

// The user's selection reports each changed row, then the click; the keyboard reports no click.
TEST(ListView, UserSelectionReportsChangedRowsThenTheClick) {
    ScriptedBackend backend;
    // The backend is installed before the dialog is made, so the dialog runs on the script:
    // inspect while it is shown, then a click on OK.
    BackendInstallation installed(backend);
    TestDialog dialog;
    backend.script()
        .inspect([](Dialog& d) {
            UserInput user(d);
            // An empty string means the action succeeded. A non-empty one names an error, such as
            // the out-of-range row 9.
            EXPECT_EQ(user.clickRow(kFileList, 1), "");
            EXPECT_EQ(user.selectRows(kFileList, {2, 3}), "");
            EXPECT_EQ(user.selectRows(kFileList, {0}, false), "");
            EXPECT_EQ(user.tickRow(kFileList, 0, true), "");
            EXPECT_NE(user.selectRows(kFileList, {9}), "");
            EXPECT_NE(user.tickRow(kPageList, 0, true), "");  // no check boxes there
        })
        .click(kIdOk);
    dialog.doModal();
    // clickRow logs the row change, then a click. selectRows logs every row that changes, then a
    // click, unless passed false. tickRow logs a click, then row 0's state going from 1 to 3.
    const std::vector<std::string> expected{
        "1056 row 1 0->1", "1056 click",
        "1056 row 1 1->0", "1056 row 2 0->1", "1056 row 3 0->1", "1056 click",
        "1056 row 0 0->1", "1056 row 2 1->0", "1056 row 3 1->0",
        "1056 click", "1056 row 0 1->3",
    };
    EXPECT_EQ(dialog.events, expected);
    // The model keeps its selection after doModal returns.
    EXPECT_EQ(dialog.listView(kFileList).selectedItems(), (std::vector<int>{0}));  // read after the end
}

}  // namespace
