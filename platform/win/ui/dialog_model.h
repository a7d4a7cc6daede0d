#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "win/export.h"
#include "win/ui/control_state.h"
#include "win/ui/dialog_template.h"
#include "win/ui/list_view.h"

// A dialog window's controls, reached by control id, with the operations the Windows dialog
// calls offer (SetDlgItemText, CheckDlgButton, EnableWindow, CB_ADDSTRING, ...). No toolkit is
// involved: backends present this model and are told of every change through an observer.
// A call naming a control that does not exist (or not of the kind the call needs) does
// nothing and answers a neutral value (empty text, 0, -1), as a message to a missing window.
namespace win::ui {

class DialogModel;

enum class ControlChange { Text, Caption, Enabled, Visible, Check, Items, Selection, List, Date, Focus, UserFocus, Repaint, Font };

class QMWIN_API DialogObserver {
public:
    virtual ~DialogObserver();
    // `controlId` is 0 for the dialog itself (Caption, Repaint of the whole dialog).
    virtual void controlChanged(const DialogModel& dialog, int controlId, ControlChange change) = 0;
};

class QMWIN_API DialogModel {
public:
    explicit DialogModel(DialogTemplate layout);
    virtual ~DialogModel();
    DialogModel(const DialogModel&) = delete;
    DialogModel& operator=(const DialogModel&) = delete;

    const DialogTemplate& layout() const { return layout_; }
    int templateId() const { return layout_.id; }

    // Discards all control state and creates the controls afresh from the template (as a
    // window being created): captions, template items, styles, date pickers at the current time.
    void recreateControls();
    const std::vector<ControlState>& controls() const { return controls_; }  // template order
    const ControlState* control(int id) const;
    bool hasControl(int id) const { return control(id) != nullptr; }

    void setObserver(DialogObserver* observer) { observer_ = observer; }

    // The dialog's caption.
    std::string windowText() const { return caption_; }
    void setWindowText(std::string caption);
    // Asks the backend to repaint a control (0: the whole dialog), e.g. an owner-drawn button.
    void invalidate(int id = 0);

    // Window text of a control. For a drop-down list it is the selected item's text (setting
    // it does nothing); for an editable combo it is the edit text.
    void setItemText(int id, std::string text);
    std::string itemText(int id) const;

    // The font a control draws its text in (WM_SETFONT); none is the dialog's font.
    void setItemFont(int id, std::optional<LogicalFont> font);
    std::optional<LogicalFont> itemFont(int id) const;

    // Check boxes and radio buttons (kUnchecked, kChecked, kIndeterminate).
    void checkButton(int id, int state);
    int isButtonChecked(int id) const;
    // Checks `checkId` and clears the other radio buttons whose ids lie in [firstId, lastId].
    void checkRadioButton(int firstId, int lastId, int checkId);
    // The id of the checked radio button in [firstId, lastId], or 0.
    int checkedRadioButton(int firstId, int lastId) const;
    // The radio buttons of `id`'s group, in template order (a group runs from a control with
    // kGroupStart up to the next one).
    std::vector<int> radioGroupOf(int id) const;

    void enableItem(int id, bool enable);
    bool isItemEnabled(int id) const;
    void showItem(int id, bool show);
    bool isItemVisible(int id) const;

    // One control of the dialog has the focus (0: none).
    void setFocus(int id);
    int focusId() const { return focusId_; }
    // The first control in tab order that can take the focus (enabled, visible), or 0.
    int firstFocusableControl() const;
    // Focus moved by the user acting on a control; reported as UserFocus.
    void moveFocusByUser(int id);

    // Combo boxes. A sorted combo inserts added strings at their sorted place (text_compare.h);
    // insertString always inserts where asked (-1: at the end). Both answer the index, or -1.
    int addString(int id, std::string text);
    int insertString(int id, int index, std::string text);
    // Answers the number of items left, or -1.
    int deleteString(int id, int index);
    void resetContent(int id);
    int itemCount(int id) const;
    std::string stringAt(int id, int index) const;
    // The first item after `startAfter` (-1: from the top) whose text begins with `prefix`
    // (findString) or equals `text` (findStringExact), letter case ignored, searching round
    // to the top; -1 if none.
    int findString(int id, int startAfter, std::string_view prefix) const;
    int findStringExact(int id, int startAfter, std::string_view text) const;
    // findString, then selects the item found (an editable combo's text becomes the item's
    // text). Leaves the selection as it is when nothing is found; answers the index or -1.
    int selectString(int id, int startAfter, std::string_view prefix);
    int currentSelection(int id) const;
    // Selects item `index` (-1 clears the selection); answers the index, or -1.
    int setCurrentSelection(int id, int index);
    ItemData itemData(int id, int index) const;
    bool setItemData(int id, int index, ItemData data);

    // The list view `id`. For an id that names no list view, an empty list that belongs to no
    // control (what is done to it is lost).
    ListView& listView(int id);
    const ListView& listView(int id) const;

    // Date pickers: seconds since 1970 UTC; no value means the picker holds no valid date.
    std::optional<std::int64_t> dateTime(int id) const;
    void setDateTime(int id, std::optional<std::int64_t> value);
    void setDateRange(int id, std::int64_t earliest, std::int64_t latest);
    std::pair<std::int64_t, std::int64_t> dateRange(int id) const;

protected:
    ControlState* find(int id);
    ControlState* findCombo(int id);
    const ControlState* findCombo(int id) const;
    void notify(int id, ControlChange change) const;

private:
    DialogTemplate layout_;
    std::string caption_;
    std::vector<ControlState> controls_;
    int focusId_ = 0;
    DialogObserver* observer_ = nullptr;
    ListView detachedList_;
};

}  // namespace win::ui
