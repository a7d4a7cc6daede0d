#pragma once

#include <optional>

#include "win/ui/color.h"

// What a control reports to its dialog when the user acts on it (WM_COMMAND and WM_NOTIFY
// codes, as events), and what a dialog may answer.
namespace win::ui {

enum class ControlEvent {
    Clicked,           // button, check box, radio button, or a label with kNotify (BN_CLICKED, STN_CLICKED)
    Changed,           // edit text (EN_CHANGE), combo edit text (CBN_EDITCHANGE), date (DTN_DATETIMECHANGE)
    SelectionChanged,  // combo selection (CBN_SELCHANGE)
    DropDown,          // a combo's list or a date picker's calendar drops down
    ItemChanged,       // a list view row's selection or check mark changed (LVN_ITEMCHANGED)
    ItemClick,         // a mouse click in a list view (NM_CLICK)
    DoubleClick,       // a double click in a list view (NM_DBLCLK)
    CustomDraw,        // a list view asks for the colours of one cell (NM_CUSTOMDRAW)
};

// The colours of one list view cell; a custom-draw handler sets those it changes.
struct CellColors {
    std::optional<Rgb> text;
    std::optional<Rgb> background;
};

// List view row states, as LVIS_*.
enum ListItemState : unsigned {
    kItemSelected = 1u << 0,
    kItemChecked = 1u << 1,
};

struct Notification {
    int controlId = 0;
    ControlEvent event = ControlEvent::Clicked;
    int row = -1;     // list view events: the row, or -1
    int column = -1;  // CustomDraw: the column
    unsigned oldState = 0, newState = 0;  // ItemChanged: ListItemState flags
    CellColors* colors = nullptr;          // CustomDraw: the colours to fill in
};

}  // namespace win::ui
