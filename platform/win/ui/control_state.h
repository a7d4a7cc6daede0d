#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "win/ui/dialog_template.h"
#include "win/ui/list_view.h"
#include "win/ui/logical_font.h"

// The live state of one control of a dialog, as its window would hold it.
namespace win::ui {

struct ComboItem {
    std::string text;  // code page 932
    ItemData data = 0;
};

// The range a date picker accepts by default: 1601-01-01 to 9999-12-31, as Windows.
inline constexpr std::int64_t kEarliestPickerTime = -11644473600;
inline constexpr std::int64_t kLatestPickerTime = 253402300799;

// Check states, as BST_*.
inline constexpr int kUnchecked = 0;
inline constexpr int kChecked = 1;
inline constexpr int kIndeterminate = 2;

struct ControlState {
    const ControlTemplate* layout = nullptr;  // the template entry (owned by the dialog's template)
    std::string text;                         // window text; an editable combo's edit text
    bool enabled = true;
    bool visible = true;
    int check = kUnchecked;                   // check boxes and radio buttons
    std::vector<ComboItem> items;             // combo boxes
    int selection = -1;                       // combo boxes: the selected item, or -1
    ListView list;                            // list views
    std::optional<std::int64_t> date;         // date pickers: seconds since 1970 UTC; none = no valid date
    std::int64_t dateMin = kEarliestPickerTime;
    std::int64_t dateMax = kLatestPickerTime;
    std::optional<LogicalFont> font;          // the font given to the control; none = the dialog's font

    int id() const { return layout->id; }
    ControlKind kind() const { return layout->kind; }
    bool hasStyle(unsigned style) const { return (layout->style & style) != 0; }
    bool isCombo() const { return kind() == ControlKind::DropDownList || kind() == ControlKind::DropDownCombo; }
};

}  // namespace win::ui
