/*
 * Turns scripted user actions into control state changes and notifications on the wrapped Dialog.
 * Each public action first asks usable() whether the control exists, is visible and is enabled,
 * and returns the first reason it cannot act. Otherwise it updates the state through Dialog, moves
 * focus where a user's action would, and dispatches the matching ControlEvent. Compound actions
 * reuse the simple ones: pickItem and pickDate go through dropDown, clickRow and doubleClickRow
 * through selectRows, and pressEnter through click. Their refusals and events therefore come out
 * in the same order.
 */
#include "win/ui/user_input.h"

#include <algorithm>

namespace win::ui {
namespace {

std::string describe(int id) {
    return "control " + std::to_string(id);
}

Notification listNotification(int id, ControlEvent event, int row) {
    Notification n;
    n.controlId = id;
    n.event = event;
    n.row = row;
    return n;
}

}  // namespace

// Also hands back the control's state through state, null when the control does not exist; callers
// use it only on an empty answer.
std::string UserInput::usable(int id, const ControlState*& state) const {
    state = dialog_.control(id);
    if (!state) {
        return describe(id) + " does not exist";
    }
    if (!state->visible) {
        return describe(id) + " is hidden";
    }
    if (!state->enabled) {
        return describe(id) + " is disabled";
    }
    return {};
}

std::string UserInput::click(int id) {
    const ControlState* state = nullptr;
    if (auto why = usable(id, state); !why.empty()) {
        return why;
    }
    switch (state->kind()) {
        case ControlKind::PushButton: break;
        // A check box becomes checked only from unchecked; any other check state becomes
        // unchecked.
        case ControlKind::CheckBox: dialog_.checkButton(id, state->check == kUnchecked ? kChecked : kUnchecked); break;
        case ControlKind::RadioButton:
            // Every member of the radio group is set, so the clicked one ends checked and the rest
            // unchecked, even when it was already checked.
            for (int other : dialog_.radioGroupOf(id)) {
                dialog_.checkButton(other, other == id ? kChecked : kUnchecked);
            }
            break;
        case ControlKind::Label:
            if (!state->hasStyle(kNotify)) {
                return describe(id) + " does not report clicks";
            }
            break;
        default: return describe(id) + " is not a button";
    }
    // Focus moves before Clicked is dispatched, so a handler sees the clicked control focused.
    if (takesFocus(state->kind())) {
        dialog_.moveFocusByUser(id);
    }
    dialog_.dispatch(id, ControlEvent::Clicked);
    return {};
}

std::string UserInput::type(int id, const std::string& text) {
    const ControlState* state = nullptr;
    if (auto why = usable(id, state); !why.empty()) {
        return why;
    }
    if (state->kind() == ControlKind::Edit) {
        if (state->hasStyle(kReadOnly)) {
            return describe(id) + " is read-only";
        }
    } else if (state->kind() != ControlKind::DropDownCombo) {
        return describe(id) + " takes no typing";
    }
    dialog_.moveFocusByUser(id);
    // The whole text is replaced rather than appended to, and Changed fires once for it.
    dialog_.setItemText(id, text);
    dialog_.dispatch(id, ControlEvent::Changed);
    return {};
}

std::string UserInput::dropDown(int id) {
    const ControlState* state = nullptr;
    if (auto why = usable(id, state); !why.empty()) {
        return why;
    }
    if (!state->isCombo() && state->kind() != ControlKind::DateTimePicker) {
        return describe(id) + " does not drop down";
    }
    dialog_.moveFocusByUser(id);
    dialog_.dispatch(id, ControlEvent::DropDown);
    return {};
}

std::string UserInput::pickItem(int id, int index) {
    const ControlState* state = nullptr;
    if (auto why = usable(id, state); !why.empty()) {
        return why;
    }
    if (!state->isCombo()) {
        return describe(id) + " is not a combo box";
    }
    // Picking always drops the list down first, so the DropDown handler runs; any refusal from it
    // is returned.
    if (auto why = dropDown(id); !why.empty()) {
        return why;
    }
    // The DropDown handler may have refilled the list.
    if (index < 0 || index >= dialog_.itemCount(id)) {
        return describe(id) + " has no item " + std::to_string(index);
    }
    dialog_.setCurrentSelection(id, index);
    dialog_.dispatch(id, ControlEvent::SelectionChanged);
    return {};
}

std::string UserInput::pickItemText(int id, std::string_view text) {
    // A start of -1 searches the whole list; the control's usability is checked only afterwards,
    // inside pickItem.
    const int index = dialog_.findStringExact(id, -1, text);
    if (index < 0) {
        return describe(id) + " has no item \"" + std::string(text) + "\"";
    }
    return pickItem(id, index);
}

std::string UserInput::pickDate(int id, std::int64_t value) {
    const ControlState* state = nullptr;
    if (auto why = usable(id, state); !why.empty()) {
        return why;
    }
    if (state->kind() != ControlKind::DateTimePicker) {
        return describe(id) + " is not a date picker";
    }
    if (auto why = dropDown(id); !why.empty()) {
        return why;
    }
    // Both bounds are inclusive: a value equal to earliest or latest is accepted.
    const auto [earliest, latest] = dialog_.dateRange(id);
    if (value < earliest || value > latest) {
        return describe(id) + " does not offer " + std::to_string(value);
    }
    dialog_.setDateTime(id, value);
    dialog_.dispatch(id, ControlEvent::Changed);
    return {};
}

std::string UserInput::setRowSelection(int id, const std::vector<int>& rows) {
    ListView& list = dialog_.listView(id);
    // Rows not named in rows are deselected, and a row named twice is harmless. Only rows whose
    // selection actually changes get ItemChanged, with the check bit carried unchanged. For
    // example, a selected, checked row being deselected reports old kItemChecked|kItemSelected and
    // new kItemChecked.
    for (int row = 0; row < list.itemCount(); ++row) {
        const bool wanted = std::find(rows.begin(), rows.end(), row) != rows.end();
        const bool was = list.isItemSelected(row);
        if (wanted == was) {
            continue;
        }
        list.setItemSelected(row, wanted);
        Notification n = listNotification(id, ControlEvent::ItemChanged, row);
        const unsigned checked = list.checkState(row) ? kItemChecked : 0u;
        n.oldState = checked | (was ? kItemSelected : 0u);
        n.newState = checked | (wanted ? kItemSelected : 0u);
        dialog_.dispatch(n);
    }
    return {};
}

std::string UserInput::selectRows(int id, const std::vector<int>& rows, bool withMouse) {
    const ControlState* state = nullptr;
    if (auto why = usable(id, state); !why.empty()) {
        return why;
    }
    if (state->kind() != ControlKind::ListView) {
        return describe(id) + " is not a list view";
    }
    const ListView& list = state->list;
    // All rows are validated before anything changes, so one bad row leaves the selection
    // untouched.
    for (int row : rows) {
        if (row < 0 || row >= list.itemCount()) {
            return describe(id) + " has no row " + std::to_string(row);
        }
    }
    if (list.singleSelection() && rows.size() > 1) {
        return describe(id) + " selects one row only";
    }
    dialog_.moveFocusByUser(id);
    setRowSelection(id, rows);
    if (withMouse) {
        // An empty rows clears the selection and reports ItemClick with row -1; otherwise the last
        // named row counts as the clicked one.
        Notification n = listNotification(id, ControlEvent::ItemClick, rows.empty() ? -1 : rows.back());
        dialog_.dispatch(n);
    }
    return {};
}

std::string UserInput::clickRow(int id, int row) {
    return selectRows(id, {row}, true);
}

std::string UserInput::doubleClickRow(int id, int row) {
    if (auto why = clickRow(id, row); !why.empty()) {
        return why;
    }
    Notification n = listNotification(id, ControlEvent::DoubleClick, row);
    dialog_.dispatch(n);
    return {};
}

std::string UserInput::tickRow(int id, int row, bool checked) {
    const ControlState* state = nullptr;
    if (auto why = usable(id, state); !why.empty()) {
        return why;
    }
    if (state->kind() != ControlKind::ListView || !(state->list.extendedStyle() & kListCheckBoxes)) {
        return describe(id) + " has no check boxes";
    }
    if (row < 0 || row >= state->list.itemCount()) {
        return describe(id) + " has no row " + std::to_string(row);
    }
    dialog_.moveFocusByUser(id);
    // ItemClick goes out before the check mark changes. The list and its check state are read
    // again afterwards, so if the click handler already set the mark, no ItemChanged follows.
    Notification click = listNotification(id, ControlEvent::ItemClick, row);
    dialog_.dispatch(click);
    ListView& list = dialog_.listView(id);
    const bool was = list.checkState(row);
    if (was != checked) {
        list.setCheckState(row, checked);
        Notification n = listNotification(id, ControlEvent::ItemChanged, row);
        const unsigned selected = list.isItemSelected(row) ? kItemSelected : 0u;
        n.oldState = selected | (was ? kItemChecked : 0u);
        n.newState = selected | (checked ? kItemChecked : 0u);
        dialog_.dispatch(n);
    }
    return {};
}

std::string UserInput::pressEscape() {
    // Without a control of id kIdCancel, Clicked is still dispatched for that id, and the dialog's
    // handler decides what happens.
    if (dialog_.hasControl(kIdCancel) && !dialog_.isItemEnabled(kIdCancel)) {
        return "the cancel button is disabled";
    }
    dialog_.dispatch(kIdCancel, ControlEvent::Clicked);
    return {};
}

std::string UserInput::closeWindow() {
    return pressEscape();
}

std::string UserInput::pressEnter() {
    // A focused push button wins even when it is not the default; click() may still refuse it when
    // it is disabled.
    const ControlState* focused = dialog_.control(dialog_.focusId());
    if (focused && focused->kind() == ControlKind::PushButton) {
        return click(focused->id());
    }
    // The first push button with kDefaultButton, in the order controls() returns them, is used.
    for (const ControlState& c : dialog_.controls()) {
        if (c.kind() == ControlKind::PushButton && c.hasStyle(kDefaultButton)) {
            return click(c.id());
        }
    }
    if (dialog_.hasControl(kIdOk)) {
        return click(kIdOk);
    }
    // With no OK control at all, Clicked for kIdOk is dispatched directly.
    dialog_.dispatch(kIdOk, ControlEvent::Clicked);
    return {};
}

}  // namespace win::ui
