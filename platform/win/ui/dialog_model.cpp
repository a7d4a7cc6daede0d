/*
 * Keeps the state of a dialog's controls in memory, one ControlState per template entry in
 * template order, and implements the Windows dialog calls on that state. Every lookup is a linear
 * search by id through control(); find and findCombo narrow it for changes and combo-only calls.
 * Each mutator changes the state first and then tells the observer, if one is set, which control
 * changed and how. List views report their own changes through a hook installed when the controls
 * are created. Each ControlState points to its entry in layout_.controls.
 */
#include "win/ui/dialog_model.h"

#include <algorithm>

#include "win/sys/local_time.h"
#include "win/ui/text_compare.h"

namespace win::ui {
namespace {

// Carries only the three list flags over into the list view's own extended-style flags; every
// other template flag is dropped.
unsigned listStylesOf(const ControlTemplate& layout) {
    unsigned style = 0;
    if (layout.style & kCheckBoxes) style |= kListCheckBoxes;
    if (layout.style & kGridLines) style |= kListGridLines;
    if (layout.style & kFullRowSelect) style |= kListFullRowSelect;
    return style;
}

// Where a sorted combo puts `text`: after every item that sorts before it or equal to it.
int sortedPlace(const std::vector<ComboItem>& items, std::string_view text) {
    // upper_bound keeps equal texts in insertion order. Adding "b" to {"a","b","c"} answers 2,
    // after the existing "b". The items must already be sorted.
    const auto at = std::upper_bound(items.begin(), items.end(), text, [](std::string_view t, const ComboItem& item) {
        return compareItemTexts(t, item.text) < 0;
    });
    return static_cast<int>(at - items.begin());
}

}  // namespace

DialogObserver::~DialogObserver() = default;

// The controls exist from construction, so a dialog can be filled before doModal, which rebuilds
// them once more.
DialogModel::DialogModel(DialogTemplate layout) : layout_(std::move(layout)) {
    recreateControls();
}

DialogModel::~DialogModel() = default;

void DialogModel::recreateControls() {
    caption_ = layout_.caption;
    focusId_ = 0;
    controls_.clear();
    controls_.reserve(layout_.controls.size());
    for (const ControlTemplate& entry : layout_.controls) {
        ControlState& state = controls_.emplace_back();
        state.layout = &entry;
        state.text = entry.caption;
        state.enabled = (entry.style & kDisabled) == 0;
        state.visible = (entry.style & kHidden) == 0;
        for (const std::string& item : entry.items) {
            // Template items of a sorted combo go through the same placement as addString, so the
            // template's order is not kept for them.
            const int at = (entry.style & kSorted) ? sortedPlace(state.items, item) : static_cast<int>(state.items.size());
            state.items.insert(state.items.begin() + at, ComboItem{item, 0});
        }
        if (entry.kind == ControlKind::ListView) {
            state.list.setSingleSelection((entry.style & kSingleSelection) != 0);
            state.list.setExtendedStyle(listStylesOf(entry));
            const int id = entry.id;
            // The hook captures the id, not the ControlState, and the observer hears List for this
            // id whenever the list reports a change.
            state.list.setChangeHook([this, id](int) { notify(id, ControlChange::List); });
        }
        if (entry.kind == ControlKind::DateTimePicker) {
            // A picker is created holding the current time, not an empty value.
            state.date = sys::currentPointInTime();
        }
    }
}

const ControlState* DialogModel::control(int id) const {
    // Every control without an id carries kNoControlId, so none of them can be found by id.
    if (id == kNoControlId) {
        return nullptr;
    }
    // With duplicate ids, the first control in template order wins.
    const auto it = std::find_if(controls_.begin(), controls_.end(), [id](const ControlState& c) { return c.id() == id; });
    return it == controls_.end() ? nullptr : &*it;
}

ControlState* DialogModel::find(int id) {
    // Reuses the const search; the object was reached through a non-const this.
    return const_cast<ControlState*>(std::as_const(*this).control(id));
}

ControlState* DialogModel::findCombo(int id) {
    ControlState* state = find(id);
    return state && state->isCombo() ? state : nullptr;
}

const ControlState* DialogModel::findCombo(int id) const {
    const ControlState* state = control(id);
    return state && state->isCombo() ? state : nullptr;
}

void DialogModel::notify(int id, ControlChange change) const {
    // With no observer set, changes are only recorded in the model.
    if (observer_) {
        observer_->controlChanged(*this, id, change);
    }
}

void DialogModel::setWindowText(std::string caption) {
    caption_ = std::move(caption);
    // Id 0 stands for the dialog itself.
    notify(0, ControlChange::Caption);
}

void DialogModel::invalidate(int id) {
    notify(id, ControlChange::Repaint);
}

void DialogModel::setItemFont(int id, std::optional<LogicalFont> font) {
    if (ControlState* state = find(id)) {
        state->font = std::move(font);
        notify(id, ControlChange::Font);
    }
}

std::optional<LogicalFont> DialogModel::itemFont(int id) const {
    const ControlState* state = control(id);
    return state != nullptr ? state->font : std::nullopt;
}

void DialogModel::setItemText(int id, std::string text) {
    ControlState* state = find(id);
    // A drop-down list's text is its selected item, so writes are ignored; setCurrentSelection
    // changes it instead.
    if (!state || state->kind() == ControlKind::DropDownList) {
        return;
    }
    state->text = std::move(text);
    notify(id, ControlChange::Text);
}

std::string DialogModel::itemText(int id) const {
    const ControlState* state = control(id);
    if (!state) {
        return {};
    }
    if (state->kind() == ControlKind::DropDownList) {
        // With no selection (-1), stringAt answers empty text.
        return stringAt(id, state->selection);
    }
    return state->text;
}

void DialogModel::checkButton(int id, int state) {
    ControlState* control = find(id);
    if (!control || (control->kind() != ControlKind::CheckBox && control->kind() != ControlKind::RadioButton)) {
        return;
    }
    // Out-of-range states are clamped, so 5 becomes kIndeterminate and -3 becomes kUnchecked. The
    // observer is told even when the state stays the same.
    control->check = std::clamp(state, kUnchecked, kIndeterminate);
    notify(id, ControlChange::Check);
}

int DialogModel::isButtonChecked(int id) const {
    const ControlState* control = this->control(id);
    return control ? control->check : kUnchecked;
}

void DialogModel::checkRadioButton(int firstId, int lastId, int checkId) {
    for (const ControlState& c : controls_) {
        // Each radio button in the range gets its own Check notification. A checkId outside the
        // range clears them all.
        if (c.kind() == ControlKind::RadioButton && c.id() >= firstId && c.id() <= lastId) {
            checkButton(c.id(), c.id() == checkId ? kChecked : kUnchecked);
        }
    }
}

int DialogModel::checkedRadioButton(int firstId, int lastId) const {
    for (const ControlState& c : controls_) {
        // When several are checked, the first in template order is answered.
        if (c.kind() == ControlKind::RadioButton && c.id() >= firstId && c.id() <= lastId && c.check == kChecked) {
            return c.id();
        }
    }
    return 0;
}

// Walks in template order. A kGroupStart control either discards the ids collected so far or, when
// they already hold `id`, ends the walk. With radios 10 (group start), 11, 12, 20 (group start),
// 21: radioGroupOf(11) stops at 20 and answers {10,11,12}, while radioGroupOf(21) answers {20,21}.
// An id that is not a radio answers empty.
std::vector<int> DialogModel::radioGroupOf(int id) const {
    std::vector<int> group;
    bool containsId = false;
    for (const ControlState& c : controls_) {
        if (c.hasStyle(kGroupStart)) {
            if (containsId) {
                break;
            }
            group.clear();
        }
        if (c.kind() == ControlKind::RadioButton) {
            group.push_back(c.id());
            containsId = containsId || c.id() == id;
        }
    }
    return containsId ? group : std::vector<int>{};
}

void DialogModel::enableItem(int id, bool enable) {
    // Notifies only on a real change, as does showItem.
    if (ControlState* state = find(id); state && state->enabled != enable) {
        state->enabled = enable;
        notify(id, ControlChange::Enabled);
    }
}

bool DialogModel::isItemEnabled(int id) const {
    const ControlState* state = control(id);
    return state && state->enabled;
}

void DialogModel::showItem(int id, bool show) {
    if (ControlState* state = find(id); state && state->visible != show) {
        state->visible = show;
        notify(id, ControlChange::Visible);
    }
}

bool DialogModel::isItemVisible(int id) const {
    const ControlState* state = control(id);
    return state && state->visible;
}

void DialogModel::setFocus(int id) {
    // Programmatic focus notifies even when it stays on the same control; moveFocusByUser reports
    // only a real move.
    if (hasControl(id)) {
        focusId_ = id;
        notify(id, ControlChange::Focus);
    }
}

void DialogModel::moveFocusByUser(int id) {
    if (hasControl(id) && focusId_ != id) {
        focusId_ = id;
        notify(id, ControlChange::UserFocus);
    }
}

int DialogModel::firstFocusableControl() const {
    for (const ControlState& c : controls_) {
        // Controls without an id are skipped, since focus is kept by id.
        if (takesFocus(c.kind()) && c.enabled && c.visible && c.id() != kNoControlId) {
            return c.id();
        }
    }
    return 0;
}

int DialogModel::addString(int id, std::string text) {
    ControlState* combo = findCombo(id);
    if (!combo) {
        return -1;
    }
    // The sorted place is found here; insertString itself never sorts.
    const int at = combo->hasStyle(kSorted) ? sortedPlace(combo->items, text) : static_cast<int>(combo->items.size());
    return insertString(id, at, std::move(text));
}

int DialogModel::insertString(int id, int index, std::string text) {
    ControlState* combo = findCombo(id);
    const int count = combo ? static_cast<int>(combo->items.size()) : 0;
    // Valid indexes run from -1 to count; count and -1 both append.
    if (!combo || index < -1 || index > count) {
        return -1;
    }
    const int at = index == -1 ? count : index;
    combo->items.insert(combo->items.begin() + at, ComboItem{std::move(text), 0});
    // With item 2 selected, inserting at 1 or 2 moves the selection to 3, while inserting at 3
    // leaves it. No selection (-1) stays -1, since `at` is never negative.
    if (combo->selection >= at) {
        ++combo->selection;  // the selected item keeps its selection
    }
    notify(id, ControlChange::Items);
    return at;
}

int DialogModel::deleteString(int id, int index) {
    ControlState* combo = findCombo(id);
    if (!combo || index < 0 || index >= static_cast<int>(combo->items.size())) {
        return -1;
    }
    combo->items.erase(combo->items.begin() + index);
    // Deleting the selected item leaves nothing selected but keeps an editable combo's edit text.
    // With item 3 selected, deleting item 1 moves the selection to 2.
    if (combo->selection == index) {
        combo->selection = -1;
    } else if (combo->selection > index) {
        --combo->selection;
    }
    notify(id, ControlChange::Items);
    return static_cast<int>(combo->items.size());
}

void DialogModel::resetContent(int id) {
    if (ControlState* combo = findCombo(id)) {
        combo->items.clear();
        combo->selection = -1;
        // A drop-down list's text follows its selection, which is now empty; an editable combo's
        // own edit text must be cleared.
        if (combo->kind() == ControlKind::DropDownCombo) {
            combo->text.clear();
        }
        notify(id, ControlChange::Items);
    }
}

int DialogModel::itemCount(int id) const {
    const ControlState* combo = findCombo(id);
    return combo ? static_cast<int>(combo->items.size()) : 0;
}

std::string DialogModel::stringAt(int id, int index) const {
    const ControlState* combo = findCombo(id);
    if (!combo || index < 0 || index >= static_cast<int>(combo->items.size())) {
        return {};
    }
    return combo->items[index].text;
}

int DialogModel::findString(int id, int startAfter, std::string_view prefix) const {
    const int count = itemCount(id);
    // A startAfter below -1 or past the last item searches from the top. With 4 items and
    // startAfter 2, the order is 3, 0, 1, 2, so the start item is checked last. With no items the
    // loop never runs, so the modulo never divides by zero.
    const int start = (startAfter < -1 || startAfter >= count) ? -1 : startAfter;
    for (int step = 1; step <= count; ++step) {
        const int index = (start + step) % count;
        if (itemTextStartsWith(stringAt(id, index), prefix)) {
            return index;
        }
    }
    return -1;
}

int DialogModel::findStringExact(int id, int startAfter, std::string_view text) const {
    const int count = itemCount(id);
    // Same normalisation and wrap-around as findString, with a whole-text comparison.
    const int start = (startAfter < -1 || startAfter >= count) ? -1 : startAfter;
    for (int step = 1; step <= count; ++step) {
        const int index = (start + step) % count;
        if (compareItemTexts(stringAt(id, index), text) == 0) {
            return index;
        }
    }
    return -1;
}

int DialogModel::selectString(int id, int startAfter, std::string_view prefix) {
    const int index = findString(id, startAfter, prefix);
    // When nothing matches, setCurrentSelection is not called, so the selection is left as it is.
    return index >= 0 ? setCurrentSelection(id, index) : -1;
}

int DialogModel::currentSelection(int id) const {
    const ControlState* combo = findCombo(id);
    return combo ? combo->selection : -1;
}

int DialogModel::setCurrentSelection(int id, int index) {
    ControlState* combo = findCombo(id);
    if (!combo) {
        return -1;
    }
    if (index < 0 || index >= static_cast<int>(combo->items.size())) {
        combo->selection = -1;  // CB_SETCURSEL with an invalid index clears the selection
        // An editable combo's edit text is cleared along with the selection.
        if (combo->kind() == ControlKind::DropDownCombo) {
            combo->text.clear();
        }
        notify(id, ControlChange::Selection);
        return -1;
    }
    combo->selection = index;
    // Selecting in an editable combo copies the item's whole text into its edit text.
    if (combo->kind() == ControlKind::DropDownCombo) {
        combo->text = combo->items[index].text;
    }
    notify(id, ControlChange::Selection);
    return index;
}

ItemData DialogModel::itemData(int id, int index) const {
    const ControlState* combo = findCombo(id);
    // A missing combo or an out-of-range index answers 0.
    return combo && index >= 0 && index < static_cast<int>(combo->items.size()) ? combo->items[index].data : 0;
}

bool DialogModel::setItemData(int id, int index, ItemData data) {
    ControlState* combo = findCombo(id);
    if (!combo || index < 0 || index >= static_cast<int>(combo->items.size())) {
        return false;
    }
    // No notification is sent, since item data is not shown.
    combo->items[index].data = data;
    return true;
}

ListView& DialogModel::listView(int id) {
    ControlState* state = find(id);
    if (state && state->kind() == ControlKind::ListView) {
        return state->list;
    }
    // Each call for an id that names no list view replaces detachedList_ with a fresh empty list,
    // so nothing done to an earlier one survives.
    detachedList_ = ListView{};
    return detachedList_;
}

const ListView& DialogModel::listView(int id) const {
    // The const overload answers one shared, empty static list instead.
    static const ListView empty;
    const ControlState* state = control(id);
    return state && state->kind() == ControlKind::ListView ? state->list : empty;
}

std::optional<std::int64_t> DialogModel::dateTime(int id) const {
    const ControlState* state = control(id);
    return state && state->kind() == ControlKind::DateTimePicker ? state->date : std::nullopt;
}

void DialogModel::setDateTime(int id, std::optional<std::int64_t> value) {
    ControlState* state = find(id);
    if (!state || state->kind() != ControlKind::DateTimePicker) {
        return;
    }
    // A picker never holds a date outside its range (DTM_SETSYSTEMTIME refuses it).
    if (value && (*value < state->dateMin || *value > state->dateMax)) {
        return;
    }
    state->date = value;
    notify(id, ControlChange::Date);
}

void DialogModel::setDateRange(int id, std::int64_t earliest, std::int64_t latest) {
    ControlState* state = find(id);
    // A reversed range is ignored, and the current range and value stay as they are.
    if (!state || state->kind() != ControlKind::DateTimePicker || earliest > latest) {
        return;
    }
    state->dateMin = earliest;
    state->dateMax = latest;
    // The value moves into the new range, as a picker clamps its value.
    if (state->date) {
        // With range [100, 200], a date of 50 becomes 100. A picker with no value keeps none.
        state->date = std::clamp(*state->date, earliest, latest);
    }
    notify(id, ControlChange::Date);
}

std::pair<std::int64_t, std::int64_t> DialogModel::dateRange(int id) const {
    const ControlState* state = control(id);
    if (!state || state->kind() != ControlKind::DateTimePicker) {
        // A call naming anything but a picker answers the widest picker range.
        return {kEarliestPickerTime, kLatestPickerTime};
    }
    return {state->dateMin, state->dateMax};
}

}  // namespace win::ui
