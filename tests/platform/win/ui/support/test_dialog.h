#pragma once

#include <string>
#include <vector>

#include "win/ui/dialog.h"

// A small dialog built from a template table, with a message map, data bindings, a list view
// with striped rows, an owner-drawn swatch button and a nested dialog, as the plug-in's
// dialogs will have them.
namespace testui {

enum : int {
    kTestDialogId = 900,
    kChildDialogId = 901,
    kSizeEdit = 1001,
    kSampleEdit = 1002,  // read-only
    kFontList = 1010,    // sorted drop-down list
    kFormatCombo = 1011,  // editable combo with template items
    kHeader = 1016,
    kFooter = 1017,
    kLeft = 1018,
    kCentre = 1019,
    kRight = 1020,
    kFreePosition = 1021,
    kSwatch = 1013,       // owner-drawn
    kFileList = 1056,     // list view, check boxes, multiple selection
    kPageList = 1015,     // list view, single selection
    kDatePicker = 1048,
    kProgress = 1067,     // hidden label
    kNested = 3,          // opens the child dialog
    kWarn = 4,            // shows a message box
    kPickColour = 5,      // opens the colour chooser
};

inline constexpr win::ui::Rgb kStripe{233, 243, 251};

const win::ui::DialogTemplate& testDialogTemplate();
const win::ui::DialogTemplate& childDialogTemplate();

class ChildDialog : public win::ui::Dialog {
public:
    ChildDialog();
    std::string name;  // bound to its edit 1001
};

class TestDialog : public win::ui::Dialog {
public:
    TestDialog();

    // Bound values.
    std::string size;
    std::string sample;
    std::string font;
    std::string format;
    int freePosition = 0;

    win::ui::Rgb colour{0, 0, 0};
    std::vector<std::string> events;  // "<id> <event>" of every handler that ran
    int childResult = 0;
    std::string childName;
    int warnAnswer = 0;
    bool destroyed = false;

protected:
    bool onInitDialog() override;
    void onDestroy() override { destroyed = true; }

private:
    void applyFreePositionRule();
    void drawSwatch(const win::ui::DrawItemRequest& request);
};

}  // namespace testui
