/*
 * Builds two dialogs from static template tables and wires the larger one with data bindings,
 * notification handlers and an owner-drawn button for the dialog tests. Each template is a
 * function-local static that is built on first use and returned by reference, and it is handed to
 * the Dialog base before any binding or handler is registered. TestDialog's constructor only
 * records bindings and handlers. onInitDialog then fills the lists, picks the initial radio
 * buttons and pushes the bound strings into the controls with writeControls. The handlers append
 * lines to events, and the nested, warn and colour buttons copy their results into public fields
 * that the tests read back.
 */
#include "platform/win/ui/support/test_dialog.h"

#include "win/ui/choosers.h"

using namespace win::ui;

namespace testui {

const DialogTemplate& testDialogTemplate() {
    // Each control row gives id, kind, text, x, y, width and height, then optional style flags
    // and, for the format combo, its initial items. kGroupStart opens a new radio group, so
    // header/footer and left/centre/right form two separate groups and the check box starts a
    // third.
    static const DialogTemplate layout{
        kTestDialogId, "Test", 300, 200, "MS UI Gothic", 9, kPopup | kCaption | kSystemMenu | kModalFrame,
        {
            {kNoControlId, ControlKind::GroupBox, "Font", 4, 4, 150, 50},
            {kNoControlId, ControlKind::Label, "Font", 8, 14, 20, 8},
            {kFontList, ControlKind::DropDownList, "", 30, 12, 100, 80, kSorted},
            {kSizeEdit, ControlKind::Edit, "", 30, 28, 25, 12},
            {kSwatch, ControlKind::PushButton, "", 60, 28, 25, 14, kOwnerDraw},
            {kSampleEdit, ControlKind::Edit, "", 90, 28, 40, 12, kReadOnly},
            {kFormatCombo, ControlKind::DropDownCombo, "", 30, 44, 100, 80, 0, {"yyyy/mm/dd", "yyyy-mm-dd", "dd.mm.yyyy"}},
            {kHeader, ControlKind::RadioButton, "Header", 160, 10, 40, 10, kGroupStart},
            {kFooter, ControlKind::RadioButton, "Footer", 160, 22, 40, 10},
            {kLeft, ControlKind::RadioButton, "Left", 160, 34, 40, 10, kGroupStart},
            {kCentre, ControlKind::RadioButton, "Centre", 160, 46, 40, 10},
            {kRight, ControlKind::RadioButton, "Right", 160, 58, 40, 10},
            {kFreePosition, ControlKind::CheckBox, "Free position", 210, 10, 60, 10, kGroupStart},
            {kFileList, ControlKind::ListView, "", 4, 70, 200, 60, kCheckBoxes | kGridLines | kFullRowSelect},
            {kPageList, ControlKind::ListView, "", 210, 70, 80, 60, kSingleSelection},
            {kDatePicker, ControlKind::DateTimePicker, "", 210, 134, 10, 13},
            {kProgress, ControlKind::Label, "placeholder", 4, 150, 100, 12, kHidden},
            {kNested, ControlKind::PushButton, "Nested", 4, 180, 50, 14},
            {kWarn, ControlKind::PushButton, "Warn", 58, 180, 50, 14},
            {kPickColour, ControlKind::PushButton, "Colour", 112, 180, 50, 14},
            {kIdOk, ControlKind::PushButton, "OK", 190, 180, 50, 14, kDefaultButton},
            {kIdCancel, ControlKind::PushButton, "Close", 244, 180, 50, 14},
        }};
    return layout;
}

const DialogTemplate& childDialogTemplate() {
    static const DialogTemplate layout{kChildDialogId, "Child", 120, 60, "MS UI Gothic", 9,
                                       kPopup | kCaption | kSystemMenu | kModalFrame,
                                       {
                                           {kIdOk, ControlKind::PushButton, "OK", 10, 40, 50, 14, kDefaultButton},
                                           {kIdCancel, ControlKind::PushButton, "Cancel", 62, 40, 50, 14},
                                           {1001, ControlKind::Edit, "", 10, 10, 100, 12},
                                       }};
    return layout;
}

// This 1001 is the child's own edit; it has the same value as kSizeEdit in the test dialog but is
// a different control.
ChildDialog::ChildDialog() : Dialog(childDialogTemplate()) {
    bindings().bindText(1001, name);
}

TestDialog::TestDialog() : Dialog(testDialogTemplate()) {
    bindings().bindText(kSizeEdit, size);
    bindings().bindText(kSampleEdit, sample);
    bindings().bindComboText(kFontList, font);
    bindings().bindComboText(kFormatCombo, format);
    bindings().bindCheck(kFreePosition, freePosition);

    // log returns a handler rather than being one, so each registration keeps its own event word;
    // a click on kHeader, for example, appends "1016 clicked".
    auto log = [this](const char* what) {
        return [this, what](Notification& n) { events.push_back(std::to_string(n.controlId) + " " + what); };
    };
    for (int radio : {kHeader, kFooter, kLeft, kCentre, kRight}) {
        on(radio, ControlEvent::Clicked, log("clicked"));
    }
    on(kSizeEdit, ControlEvent::Changed, log("changed"));
    on(kFormatCombo, ControlEvent::Changed, log("changed"));
    on(kFormatCombo, ControlEvent::SelectionChanged, log("selection"));
    on(kFileList, ControlEvent::ItemClick, log("click"));
    // Item changes are logged as "<id> row <row> <old>-><new>", using the notification's numeric
    // states.
    on(kFileList, ControlEvent::ItemChanged, [this](Notification& n) {
        events.push_back(std::to_string(n.controlId) + " row " + std::to_string(n.row) + " " +
                         std::to_string(n.oldState) + "->" + std::to_string(n.newState));
    });
    on(kFileList, ControlEvent::CustomDraw, [](Notification& n) {
        // Even rows (0, 2, ...) get the stripe background; odd rows keep the colours the request
        // already carries.
        if (n.row % 2 == 0) {
            n.colors->background = kStripe;
        }
    });
    on(kDatePicker, ControlEvent::DropDown, [this] { setDateRange(kDatePicker, 0, 32535215999); });
    on(kFreePosition, ControlEvent::Clicked, [this] { applyFreePositionRule(); });
    on(kNested, ControlEvent::Clicked, [this] {
        ChildDialog child;
        // doModal blocks until the child closes; its result and the name bound to its edit are
        // copied out before child is destroyed at the end of the lambda.
        childResult = child.doModal(handle());
        childName = child.name;
    });
    on(kWarn, ControlEvent::Clicked, [this] {
        warnAnswer = messageBox("Really?", "Quillmark", kMbYesNo | kMbIconQuestion);
        setFocus(kSizeEdit);
    });
    on(kPickColour, ControlEvent::Clicked, [this] {
        // chooseColor gives an empty result when nothing is chosen, which leaves colour untouched;
        // after a choice the dialog is invalidated so the swatch repaints in the new colour.
        if (const auto chosen = chooseColor({handle(), colour})) {
            colour = *chosen;
            invalidate();
        }
    });
    setOwnerDraw(kSwatch, [this](const DrawItemRequest& request) { drawSwatch(request); });
}

bool TestDialog::onInitDialog() {
    for (const char* name : {"Meiryo", "Arial Black", "Arial", "Century"}) {
        addString(kFontList, name);
    }
    // Each call takes the first and last id of a group and the id to check, so Header and Left
    // start selected.
    checkRadioButton(kHeader, kFooter, kHeader);
    checkRadioButton(kLeft, kRight, kLeft);
    // Starts disabled to match the unchecked free-position box; applyFreePositionRule keeps the
    // two in step after that.
    enableItem(kSampleEdit, false);
    ListView& files = listView(kFileList);
    files.insertColumn(0, {"File", ColumnAlignment::Left, 200});
    files.insertColumn(1, {"Pages", ColumnAlignment::Right, 60});
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf", "d.pdf"}) {
        const int row = files.insertItem(files.itemCount(), name);
        files.setItemText(row, 1, "1");
    }
    // These values reach the controls only through writeControls below; "yyyy" is not one of the
    // combo's listed items.
    size = "12";
    format = "yyyy";
    writeControls();
    return true;
}

void TestDialog::applyFreePositionRule() {
    // readControls must run first so that freePosition holds the check box's current state; when
    // it is checked, every radio button is disabled and the sample edit enabled, and unchecking
    // reverses both.
    readControls();
    const bool free = freePosition == kChecked;
    for (int radio : {kHeader, kFooter, kLeft, kCentre, kRight}) {
        enableItem(radio, !free);
    }
    enableItem(kSampleEdit, free);
}

// The swatch: filled with the colour, a focus rectangle 4 pixels in, and raised or sunken edges.
void TestDialog::drawSwatch(const DrawItemRequest& request) {
    Canvas& canvas = *request.canvas;
    canvas.fillRect(request.rect, colour);
    if (request.state & kDrawFocus) {
        canvas.drawFocusRect(request.rect.deflated(4));
    }
    // A pressed swatch gets a flat black frame and a second frame one pixel inside it; otherwise
    // two white and black edges, one pixel apart, are drawn.
    if (request.state & kDrawSelected) {
        canvas.frameRect(request.rect, kBlack);
        canvas.frameRect(request.rect.deflated(1), {153, 204, 204});
    } else {
        canvas.drawEdge(request.rect, kWhite, kBlack);
        canvas.drawEdge(request.rect.deflated(1), kWhite, kBlack);
    }
}

}  // namespace testui
