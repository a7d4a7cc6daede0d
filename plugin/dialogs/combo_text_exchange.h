#pragma once

#include <string_view>

#include "win/ui/dialog_model.h"

// Writing a value into a combo box, as the page numbering dialog's data exchange does.
//
// A drop-down list can only show one of its items, so it selects the first item that begins
// with the value. An editable combo shows what the user typed: completing it to the first
// item that begins with it would turn a typed "yyyy" into "yyyy/mm/dd", so it keeps the text
// as given and selects an item only when the item's text is exactly that text.
namespace quillmark::dialogs {

// Selects the first item whose text begins with `value`, letter case ignored. An empty value,
// or one that begins no item, leaves the selection as it is (an empty value would otherwise
// pick the first item of a list where the user chose nothing).
void writeDropDownListText(win::ui::DialogModel& dialog, int comboId, std::string_view value);

// Shows `value` as the edit text, byte for byte. The item whose text equals it byte for byte
// becomes the selection; without one, no item is selected.
void writeEditableComboText(win::ui::DialogModel& dialog, int comboId, std::string_view value);

// Selects, from the first item to the last, each item whose text equals `value` byte for byte,
// so that the last equal item ends up selected. An empty value, or one that no item equals,
// leaves the selection as it is.
void selectEqualItems(win::ui::DialogModel& dialog, int comboId, std::string_view value);

}  // namespace quillmark::dialogs
