// The Qt backend with a small dialog of its own: list views, drop-down lists and message boxes.
#include "win/ui/qt/qt_backend.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "platform/win/ui/qt/support/qt_application.h"
#include "win/ui/backend.h"
#include "win/ui/dialog.h"

namespace win::ui::qt {
namespace {

// A 200x120 dialog with a list view styled with check boxes, a drop-down list holding a, b and c,
// OK as id 1 and Cancel as id 2.
const DialogTemplate kTemplate{300, "list", 200, 120, "MS UI Gothic", 9, kPopup | kCaption, {
    {1000, ControlKind::ListView, "", 5, 5, 190, 60, kCheckBoxes},
    {1001, ControlKind::DropDownList, "", 5, 70, 80, 60, 0, {"a", "b", "c"}},
    {1, ControlKind::PushButton, "OK", 90, 100, 50, 14, kDefaultButton},
    {2, ControlKind::PushButton, "Cancel", 145, 100, 50, 14},
}};

// Handlers are registered in the constructor, before doModal, so they hear every notification from
// the first one shown.
class ListDialog : public Dialog {
public:
    ListDialog() : Dialog(kTemplate) {
        // Every ItemChanged row is logged, whether it came from the model or the user.
        on(1000, ControlEvent::ItemChanged, [this](Notification& n) { changes.push_back(n.row); });
        on(1000, ControlEvent::CustomDraw, [](Notification& n) {
            // Only row 1 is given a background, red.
            if (n.row == 1) n.colors->background = Rgb{255, 0, 0};
        });
        // This handler takes no Notification and reads the selection back from the model.
        on(1001, ControlEvent::SelectionChanged, [this] { picked = currentSelection(1001); });
    }
    std::vector<int> changes;
    int picked = -1;

protected:
    bool onInitDialog() override {
        ListView& list = listView(1000);
        // The check-box extended style is set on the model as well as in the template's control
        // style.
        list.setExtendedStyle(kListCheckBoxes);
        list.insertColumn(0, {"name", ColumnAlignment::Left, 100});
        // Each row is appended at the current count, so the rows keep this order.
        for (const char* row : {"one", "two", "three"}) list.insertItem(list.itemCount(), row);
        return true;
    }
};

class QtBackendTest : public ::testing::Test {
protected:
    // Tests skip through QUILLMARK_REQUIRE_QT, as in the other Qt tests.
    void SetUp() override { QUILLMARK_REQUIRE_QT(); }

    // Runs `dialog` in the backend, hands its window to `act`, and cancels it afterwards.
    int run(Dialog& dialog, const std::function<void(DialogWindow&)>& act) {
        // The zero-time timer fires once doModal's loop is running. If the window is not found,
        // act is skipped, but the dialog is still ended with Cancel.
        QTimer::singleShot(0, [&] {
            if (DialogWindow* window = ui.windowOf(dialog)) act(*window);
            if (!dialog.isEnded()) dialog.endDialog(kIdCancel);
        });
        // doModal's result is what the dialog ended with, so Cancel unless act chose otherwise.
        return dialog.doModal();
    }

    QtBackend ui;
    // installed is declared after ui, so it is built after the backend and destroyed before it.
    BackendInstallation installed{ui};
};

TEST_F(QtBackendTest, ListRowsShowChecksAndColoursAndTheUsersTicksReachTheModel) {
    ListDialog dialog;
    run(dialog, [&](DialogWindow& w) {
        // The list view is shown as a QTreeWidget with one top-level item per row.
        auto* tree = qobject_cast<QTreeWidget*>(w.widgetOf(1000));
        ASSERT_NE(tree, nullptr);
        ASSERT_EQ(tree->topLevelItemCount(), 3);
        EXPECT_EQ(tree->topLevelItem(2)->text(0), QStringLiteral("three"));
        // The CustomDraw handler's colour becomes the item's background in column 0.
        EXPECT_EQ(tree->topLevelItem(1)->background(0).color(), QColor(255, 0, 0));
        // Setting the check state on the widget stands in for the user's click, and the model
        // follows.
        tree->topLevelItem(1)->setCheckState(0, Qt::Checked);  // as the user's click on the box
        EXPECT_TRUE(dialog.listView(1000).checkState(1));
        tree->topLevelItem(2)->setSelected(true);
        EXPECT_EQ(dialog.listView(1000).selectedItems(), std::vector<int>{2});
        // The dialog's own changes are shown.
        dialog.listView(1000).setItemText(0, 0, "first");
        dialog.listView(1000).deleteItem(2);
        EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("first"));
        EXPECT_EQ(tree->topLevelItemCount(), 2);

        auto* combo = qobject_cast<QComboBox*>(w.widgetOf(1001));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->count(), 3);
        combo->setCurrentIndex(2);
        // setCurrentIndex alone does not emit activated, so the test emits it as a user's pick
        // would.
        emit combo->activated(2);  // what a pick in the list sends
        EXPECT_EQ(dialog.picked, 2);
    });
    // At least one ItemChanged was logged by the end.
    EXPECT_FALSE(dialog.changes.empty());
}

TEST_F(QtBackendTest, MessageBoxesShowIconTextAndButtonsAndAnswerTheButtonChosen) {
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The timer fires inside the message box's own modal loop, so the box is the active modal
    // widget.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            ADD_FAILURE() << "no message box";
            return;
        }
        text = box->text();
        icon = box->icon();
        // Clicking No makes showMessageBox return kIdNo.
        box->button(QMessageBox::No)->click();
    });
    const int answer = showMessageBox(nullptr, "\x93\xfa\x96\x7b", "title", kMbYesNo | kMbIconQuestion);  // 日本 in code page 932
    EXPECT_EQ(answer, kIdNo);
    EXPECT_EQ(text, QString::fromUtf16(u"日本"));
    EXPECT_EQ(icon, QMessageBox::Question);
}

// Controls as Windows users know them: a long drop-down list, a date picker between two fields,
// and two list views, one for one row and one for several.
const DialogTemplate kKeysTemplate{301, "keys", 260, 200, "MS UI Gothic", 9, kPopup | kCaption, {
    {1100, ControlKind::DropDownList, "", 5, 5, 120, 255},
    {1101, ControlKind::Edit, "", 5, 25, 40, 12},
    {1102, ControlKind::DateTimePicker, "", 50, 25, 60, 13},
    {1103, ControlKind::Edit, "", 115, 25, 40, 12},
    {1104, ControlKind::ListView, "", 5, 45, 120, 100, kSingleSelection},
    {1105, ControlKind::ListView, "", 130, 45, 120, 100},
    {1, ControlKind::PushButton, "OK", 150, 180, 50, 14, kDefaultButton},
}};

// Two list views, one with kSingleSelection and one without, log the rows reported as newly
// selected and count clicks separately.
class KeysDialog : public Dialog {
public:
    KeysDialog() : Dialog(kKeysTemplate) {
        for (int id : {1104, 1105}) {
            on(id, ControlEvent::ItemChanged, [this, id](Notification& n) {
                // Only changes whose new state includes kItemSelected are logged, so deselections
                // are left out.
                if (n.newState & kItemSelected) selected[id].push_back(n.row);
            });
            on(id, ControlEvent::ItemClick, [this] { ++clicks; });
        }
    }
    std::map<int, std::vector<int>> selected;  // rows reported as selected, by list
    int clicks = 0;

protected:
    bool onInitDialog() override {
        // A hundred items, many more than the drop-down shows at once.
        for (int i = 0; i < 100; ++i) addString(1100, "font " + std::to_string(i));
        // The first item is selected from the start.
        setCurrentSelection(1100, 0);
        for (int id : {1104, 1105}) {
            ListView& list = listView(id);
            list.insertColumn(0, {"name", ColumnAlignment::Left, 100});
            for (const char* row : {"one", "two", "three"}) list.insertItem(list.itemCount(), row);
        }
        return true;
    }
};

TEST_F(QtBackendTest, ADropDownListShowsThirtyRows) {
    KeysDialog dialog;
    run(dialog, [&](DialogWindow& w) {
        auto* combo = qobject_cast<QComboBox*>(w.widgetOf(1100));
        ASSERT_NE(combo, nullptr);
        // The drop-down is limited to 30 visible rows.
        EXPECT_EQ(combo->maxVisibleItems(), 30);
        combo->showPopup();
        QWidget* popup = combo->view()->window();
        ASSERT_TRUE(popup->isVisible());
        const int row = combo->view()->sizeHintForRow(0);
        ASSERT_GT(row, 0);
        // About 30 rows under the field, not the hundred items as tall as the screen.
        EXPECT_GE(popup->height(), 28 * row);
        EXPECT_LE(popup->height(), 32 * row);
        combo->hidePopup();
    });
}

TEST_F(QtBackendTest, TheDatePickerIsOneTabStopAndTakesDigitsOnlyWithTheFocus) {
    KeysDialog dialog;
    run(dialog, [&](DialogWindow& w) {
        // The date as it stands before any keys are sent.
        const std::optional<std::int64_t> date = dialog.dateTime(1102);
        QApplication::setActiveWindow(&w);
        w.widgetOf(1101)->setFocus();
        // One Tab from the edit before the picker lands on the picker, and one more leaves it for
        // the next edit.
        QTest::keyClick(w.focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(dialog.focusId(), 1102);
        QTest::keyClick(w.focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(dialog.focusId(), 1103) << "Tab leaves the picker at once";
        // Digits typed into the next edit must leave the picker's date as it was.
        QTest::keyClicks(w.focusWidget(), "1999");
        EXPECT_EQ(dialog.dateTime(1102), date) << "digits typed elsewhere leave the date alone";
        // Backtab walks the same stops in reverse.
        QTest::keyClick(w.focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(dialog.focusId(), 1102);
        QTest::keyClick(w.focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(dialog.focusId(), 1101);
    });
}

TEST_F(QtBackendTest, ArrowKeysSelectTheRowTheyMoveToAndTheDialogHearsOfIt) {
    KeysDialog dialog;
    run(dialog, [&](DialogWindow& w) {
        QApplication::setActiveWindow(&w);
        for (int id : {1104, 1105}) {
            auto* tree = qobject_cast<QTreeWidget*>(w.widgetOf(id));
            ASSERT_NE(tree, nullptr);
            tree->setFocus();
            // The row the tree's current item marks, or -1 if there is none.
            const auto markedRow = [&] { return tree->indexOfTopLevelItem(tree->currentItem()); };
            // The one-row list is checked only if a current item already exists before any key is
            // pressed.
            if (id == 1104 && markedRow() >= 0) {
                // A list of one row selects the row its focus marker stands on.
                EXPECT_EQ(dialog.listView(id).selectedItems(), std::vector<int>{markedRow()}) << id;
            }
            // After each arrow key, the model selects exactly the marked row, and the last row
            // reported as selected is that same row.
            for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
                QTest::keyClick(tree, key);
                ASSERT_GE(markedRow(), 0) << id;
                EXPECT_EQ(dialog.listView(id).selectedItems(), std::vector<int>{markedRow()}) << id;
                ASSERT_FALSE(dialog.selected[id].empty()) << id;
                EXPECT_EQ(dialog.selected[id].back(), markedRow()) << id << ": ItemChanged for the row";
            }
        }
        // Keyboard moves count as no ItemClick in either list.
        EXPECT_EQ(dialog.clicks, 0) << "keys are no clicks";
    });
}

}  // namespace
}  // namespace win::ui::qt
