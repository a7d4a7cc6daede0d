#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "win/export.h"
#include "win/ui/dialog.h"

// The user acting on a dialog's controls: what a click, a keystroke or a pick does to the
// control's state, and the events it reports to the dialog's message map. Every backend
// feeds the user's actions through here, so that they behave alike.
//
// A user cannot act on a control that is disabled or hidden, cannot type into a read-only
// field or pick a date outside the picker's range. Each action answers an empty text when it
// was done, else why not (in English, for transcripts); a refused action changes nothing.
namespace win::ui {

class QMWIN_API UserInput {
public:
    explicit UserInput(Dialog& dialog) : dialog_(dialog) {}

    // Push button, check box (toggles), radio button (selects it, clears its group), or a
    // label with kNotify: fires Clicked.
    std::string click(int id);
    // Replaces the text of an edit field or an editable combo: fires Changed.
    std::string type(int id, const std::string& text);
    // Drops down a combo's list or a date picker's calendar: fires DropDown.
    std::string dropDown(int id);
    // Picks a combo item (by index, or the item whose text equals `text`, letter case
    // ignored): fires DropDown, then SelectionChanged.
    std::string pickItem(int id, int index);
    std::string pickItemText(int id, std::string_view text);
    // Drops down the calendar (DropDown), then picks `value` (Changed) if the range allows it.
    std::string pickDate(int id, std::int64_t value);

    // List views. A mouse click on a row selects it alone; selectRows selects exactly the
    // given rows (with Ctrl held). Each changed row fires ItemChanged; a mouse action then
    // fires ItemClick (keyboard selection does not).
    std::string clickRow(int id, int row);
    std::string selectRows(int id, const std::vector<int>& rows, bool withMouse = true);
    std::string doubleClickRow(int id, int row);
    // Clicks a row's check box: ItemClick, then ItemChanged for the check mark.
    std::string tickRow(int id, int row, bool checked);

    // Escape and the close box click id 2 (unless a control 2 exists and is disabled).
    std::string pressEscape();
    std::string closeWindow();
    // Enter clicks the focused push button, else the default button (kDefaultButton), else id 1.
    std::string pressEnter();

private:
    std::string usable(int id, const ControlState*& state) const;
    std::string setRowSelection(int id, const std::vector<int>& rows);
    Dialog& dialog_;
};

}  // namespace win::ui
