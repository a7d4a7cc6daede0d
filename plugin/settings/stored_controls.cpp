/*
 * Moves stored settings between the page numbering dialog's controls and a NumberingSettings
 * record by walking kStoredSettings, with each row's StoredControl kind deciding how its value is
 * read or shown. Reading builds a fresh record from what each control shows. Showing writes each
 * held value, then has the dialog redo the free-position rule and the date sample, so both see
 * every control already set. All colour rows share one button and differ only in the component
 * their member selects.
 */
#include "settings/stored_controls.h"

#include <string>

#include "dialogs/combo_text_exchange.h"
#include "dialogs/page_numbering_dialog.h"
#include "dialogs/resource_ids.h"

namespace quillmark {
namespace {

using win::ui::kChecked;
using win::ui::kUnchecked;

// The colour button's component that shows a colour row.
std::int32_t CColorButton::*componentOf(const StoredSetting& setting) {
    // Colour rows always hold an int32 member (rowIsConsistent asserts this), so this get
    // succeeds; any member other than colorR or colorG maps to blue.
    const auto member = std::get<std::int32_t NumberingSettings::*>(setting.member);
    if (member == &NumberingSettings::colorR) return &CColorButton::red;
    if (member == &NumberingSettings::colorG) return &CColorButton::green;
    return &CColorButton::blue;
}

bool isChecked(const CPageNumberingDialog& dialog, int buttonId) { return dialog.isButtonChecked(buttonId) == kChecked; }

StoredValue shownValue(const CPageNumberingDialog& dialog, const StoredSetting& setting) {
    switch (setting.control) {
        case StoredControl::ListText:
        case StoredControl::EditText:
        // A drop-down list is read through its item text, like an edit field.
        case StoredControl::ComboText: return dialog.itemText(setting.controlId);
        case StoredControl::ColorComponent: return dialog.colorButton.*componentOf(setting);
        case StoredControl::CheckFlag: return isChecked(dialog, setting.controlId);
        case StoredControl::FreePosition:
            return isChecked(dialog, setting.controlId) ? PosType::Optional : PosType::Normal;
        // Only the header button is tested, so Footer results whenever header is unchecked, even
        // with neither button checked.
        case StoredControl::Vertical: return isChecked(dialog, kIdcHeader) ? PosV::Header : PosV::Footer;
        case StoredControl::Horizontal:
            // Center is the fallback when neither left nor right is checked.
            return isChecked(dialog, kIdcAlignLeft)    ? PosH::Left
                   : isChecked(dialog, kIdcAlignRight) ? PosH::Right
                                                       : PosH::Center;
    }
    return {};
}

void selectListText(CPageNumberingDialog& dialog, int comboId, const std::string& text, MissingListEntry missing) {
    // Selecting entry 0 first means a text with no equal entry leaves the first entry selected
    // rather than the old selection.
    if (missing == MissingListEntry::SelectsFirstEntry && !text.empty()) dialog.setCurrentSelection(comboId, 0);
    selectEqualItems(dialog, comboId, text);
}

int verticalRadio(PosV value) { return value == PosV::Header ? kIdcHeader : kIdcFooter; }

int horizontalRadio(PosH value) {
    switch (value) {
        case PosH::Left: return kIdcAlignLeft;
        case PosH::Center: return kIdcAlignCenter;
        case PosH::Right: return kIdcAlignRight;
    }
    // Reached only by a value outside the three enumerators.
    return kIdcAlignRight;
}

void show(CPageNumberingDialog& dialog, const StoredSetting& setting, const StoredValue& value,
          MissingListEntry missing) {
    const int id = setting.controlId;
    switch (setting.control) {
        case StoredControl::ListText: selectListText(dialog, id, std::get<std::string>(value), missing); return;
        case StoredControl::EditText: dialog.setItemText(id, std::get<std::string>(value)); return;
        case StoredControl::ComboText: writeEditableComboText(dialog, id, std::get<std::string>(value)); return;
        case StoredControl::ColorComponent:
            dialog.colorButton.*componentOf(setting) = std::get<std::int32_t>(value);
            // The button's component is changed directly, so it must be redrawn to show the new
            // colour.
            dialog.invalidate(id);
            return;
        case StoredControl::CheckFlag: dialog.checkButton(id, std::get<bool>(value) ? kChecked : kUnchecked); return;
        case StoredControl::FreePosition:
            dialog.checkButton(id, std::get<PosType>(value) == PosType::Optional ? kChecked : kUnchecked);
            return;
        case StoredControl::Vertical:
            dialog.checkRadioButton(kIdcHeader, kIdcFooter, verticalRadio(std::get<PosV>(value)));
            return;
        case StoredControl::Horizontal:
            dialog.checkRadioButton(kIdcAlignLeft, kIdcAlignRight, horizontalRadio(std::get<PosH>(value)));
            return;
    }
}

}  // namespace

NumberingSettings readStoredControls(const CPageNumberingDialog& dialog) {
    NumberingSettings settings;
    for (const StoredSetting& setting : kStoredSettings) {
        // Each control kind yields its member's type, so the assignment's variant get matches.
        assignStoredValue(settings, setting, shownValue(dialog, setting));
    }
    return settings;
}

void showStoredFields(CPageNumberingDialog& dialog, const StoredFields& fields, MissingListEntry missing) {
    for (std::size_t row = 0; row < kStoredSettingCount; ++row) {
        if (fields.byRow[row]) show(dialog, kStoredSettings[row], *fields.byRow[row], missing);
    }
    // Run after all rows are shown, because both depend on several controls at once.
    dialog.applyFreePositionRule();
    dialog.refreshDateSample();
}

}  // namespace quillmark
