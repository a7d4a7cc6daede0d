#pragma once

#include <string>
#include <vector>

// Dialog templates as data: what a resource script says about a dialog and its controls.
// Plain aggregates, so that a dialog's template can be written as a table. Captions and
// items are code page 932 bytes.
namespace win::ui {

// The identifier of a control without one.
inline constexpr int kNoControlId = -1;

enum class ControlKind {
    Label,          // static text
    Picture,        // static bitmap (imageId)
    GroupBox,
    Edit,           // styles: kReadOnly, kMultiLine, kVerticalScroll, kAutoHorizontalScroll, kBorder
    PushButton,     // styles: kDefaultButton, kOwnerDraw
    CheckBox,       // an automatic check box: a click toggles it
    RadioButton,    // an automatic radio button: a click selects it and clears its group
    DropDownList,   // a combo box whose text is its selected item; style kSorted
    DropDownCombo,  // an editable combo box: an edit field with a list of items; style kSorted
    ListView,       // report style; styles kSingleSelection, kShowSelectionAlways, kNoSortHeader, kCheckBoxes
    DateTimePicker,
};

// Style flags of a control (one set for all kinds; each kind reads those that concern it).
enum ControlStyle : unsigned {
    kGroupStart = 1u << 0,  // begins a group (radio buttons clear the others of their group)
    kDisabled = 1u << 1,    // created disabled
    kHidden = 1u << 2,      // created invisible
    kReadOnly = 1u << 3,
    kMultiLine = 1u << 4,
    kVerticalScroll = 1u << 5,
    kAutoHorizontalScroll = 1u << 6,
    kBorder = 1u << 7,
    kDefaultButton = 1u << 8,  // Enter clicks it
    kOwnerDraw = 1u << 9,      // the dialog draws it (see owner_draw.h)
    kSorted = 1u << 10,        // combo items are kept in sorted order
    kNotify = 1u << 11,        // a label that reports clicks
    kSingleSelection = 1u << 12,
    kShowSelectionAlways = 1u << 13,
    kNoSortHeader = 1u << 14,
    kCheckBoxes = 1u << 15,    // list view rows carry check marks
    kGridLines = 1u << 16,
    kFullRowSelect = 1u << 17,
};

// Style flags of the dialog window; informative for the backends.
enum DialogStyle : unsigned {
    kPopup = 1u << 0,
    kCaption = 1u << 1,
    kSystemMenu = 1u << 2,
    kModalFrame = 1u << 3,
};

struct ControlTemplate {
    int id = kNoControlId;
    ControlKind kind = ControlKind::Label;
    std::string caption;
    int x = 0, y = 0, width = 0, height = 0;  // dialog units
    unsigned style = 0;
    std::vector<std::string> items = {};  // initial items of a combo box, in this order
    int imageId = 0;                      // bitmap resource of a picture
};

struct DialogTemplate {
    int id = 0;
    std::string caption;
    int width = 0, height = 0;  // dialog units
    std::string fontName;
    int fontSize = 9;  // points
    unsigned style = kPopup | kCaption | kSystemMenu | kModalFrame;
    std::vector<ControlTemplate> controls;  // in template order, which is the tab order
};

// Whether a control of this kind can take the keyboard focus (labels, pictures and group boxes cannot).
constexpr bool takesFocus(ControlKind kind) {
    return kind != ControlKind::Label && kind != ControlKind::Picture && kind != ControlKind::GroupBox;
}

}  // namespace win::ui
