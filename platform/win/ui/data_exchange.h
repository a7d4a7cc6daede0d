#pragma once

#include <string>
#include <vector>

#include "win/export.h"
#include "win/ui/dialog_model.h"

// Bindings of a dialog's member values to its controls, exchanged all at once (as MFC's
// DoDataExchange). The bound members must outlive the bindings; a dialog declares them in
// its constructor and exchanges them with readControls() and writeControls().
namespace win::ui {

class QMWIN_API DataExchange {
public:
    // The window text of an edit field or label.
    void bindText(int id, std::string& value);
    // A combo box's text. Read: an editable combo's edit text, a drop-down list's selected
    // item (empty when none). Write: selects the first item whose text begins with the value,
    // letter case ignored (an editable combo then shows that item's whole text); when no item
    // does, an editable combo shows the value and a drop-down list keeps its selection.
    void bindComboText(int id, std::string& value);
    // A combo box's selected index (-1 for none).
    void bindComboIndex(int id, int& index);
    // A check box's state: 0 cleared, 1 ticked, 2 indeterminate.
    void bindCheck(int id, int& state);

    void read(const DialogModel& dialog) const;  // controls -> members
    void write(DialogModel& dialog) const;       // members -> controls

    bool empty() const { return bindings_.empty(); }

private:
    enum class Kind { Text, ComboText, ComboIndex, Check };
    struct Binding {
        Kind kind;
        int id;
        std::string* text = nullptr;
        int* number = nullptr;
    };
    std::vector<Binding> bindings_;
};

}  // namespace win::ui
