/*
 * Records bindings from control ids to the caller's variables and copies values through a dialog
 * model. read fills the variables from the dialog, write pushes them back, each in the order the
 * bindings were added. Variables are held by pointer, so they must outlive the DataExchange.
 */
#include "win/ui/data_exchange.h"

namespace win::ui {

void DataExchange::bindText(int id, std::string& value) {
    // Text kinds use the string pointer and number kinds the int pointer; the other stays null.
    bindings_.push_back({Kind::Text, id, &value, nullptr});
}

void DataExchange::bindComboText(int id, std::string& value) {
    bindings_.push_back({Kind::ComboText, id, &value, nullptr});
}

void DataExchange::bindComboIndex(int id, int& index) {
    bindings_.push_back({Kind::ComboIndex, id, nullptr, &index});
}

void DataExchange::bindCheck(int id, int& state) {
    bindings_.push_back({Kind::Check, id, nullptr, &state});
}

void DataExchange::read(const DialogModel& dialog) const {
    for (const Binding& b : bindings_) {
        switch (b.kind) {
            case Kind::Text:
            case Kind::ComboText: *b.text = dialog.itemText(b.id); break;
            // Whatever currentSelection answers for the control is copied into the bound int as it
            // stands.
            case Kind::ComboIndex: *b.number = dialog.currentSelection(b.id); break;
            case Kind::Check: *b.number = dialog.isButtonChecked(b.id); break;
        }
    }
}

void DataExchange::write(DialogModel& dialog) const {
    for (const Binding& b : bindings_) {
        switch (b.kind) {
            case Kind::Text: dialog.setItemText(b.id, *b.text); break;
            case Kind::ComboText:
                // setItemText leaves a drop-down list alone, so only an editable combo shows
                // a value that begins none of its items.
                if (dialog.selectString(b.id, -1, *b.text) < 0) {
                    dialog.setItemText(b.id, *b.text);
                }
                break;
            // The bound index goes straight to setCurrentSelection, so its range rules apply.
            case Kind::ComboIndex: dialog.setCurrentSelection(b.id, *b.number); break;
            case Kind::Check: dialog.checkButton(b.id, *b.number); break;
        }
    }
}

}  // namespace win::ui
