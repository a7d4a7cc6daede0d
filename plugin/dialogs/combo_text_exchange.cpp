#include "dialogs/combo_text_exchange.h"

#include <string>

namespace quillmark::dialogs {

void writeDropDownListText(win::ui::DialogModel& dialog, int comboId, std::string_view value) {
    if (!value.empty()) {
        dialog.selectString(comboId, -1, value);
    }
}

void writeEditableComboText(win::ui::DialogModel& dialog, int comboId, std::string_view value) {
    int equal = -1;
    for (int index = 0; index < dialog.itemCount(comboId) && equal < 0; ++index) {
        if (dialog.stringAt(comboId, index) == value) {
            equal = index;
        }
    }
    // Selecting an item shows its text, which is the value itself; clearing the selection
    // empties the edit text, which then receives the value.
    dialog.setCurrentSelection(comboId, equal);
    if (equal < 0) {
        dialog.setItemText(comboId, std::string(value));
    }
}

void selectEqualItems(win::ui::DialogModel& dialog, int comboId, std::string_view value) {
    if (value.empty()) {
        return;
    }
    for (int index = 0; index < dialog.itemCount(comboId); ++index) {
        if (dialog.stringAt(comboId, index) == value) {
            dialog.setCurrentSelection(comboId, index);
        }
    }
}

}  // namespace quillmark::dialogs
