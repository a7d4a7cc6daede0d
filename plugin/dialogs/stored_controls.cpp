/*
 * Converts between the page numbering dialog's controls and the rows of kStoredSettings. Each
 * row's control kind decides how its value is read from or shown in the dialog, and which
 * alternative of the stored value it uses; std::get throws when the value holds a different one.
 * readStoredControls reads every row into one NumberingSettings. showStoredFields shows only the
 * rows that a decoded file or registry read supplied, and then reapplies the free position rule
 * and the date sample.
 */
#include "dialogs/stored_controls.h"

#include <string>

#include "dialogs/combo_text_exchange.h"
#include "dialogs/page_numbering_dialog.h"
#include "resources/resource_ids.h"

namespace quillmark::dialogs {

using namespace quillmark::resources;

namespace {

using win::ui::kChecked;
using win::ui::kUnchecked;

// The colour button's component that shows a colour row.
std::int32_t CColorButton::*componentOf(const settings::StoredSetting& setting) {
    // The row's member must point to a 32-bit integer field; any member other than colorR or
    // colorG maps to blue.
    const auto member = std::get<std::int32_t settings::NumberingSettings::*>(setting.member);
    if (member == &settings::NumberingSettings::colorR) return &CColorButton::red;
    if (member == &settings::NumberingSettings::colorG) return &CColorButton::green;
    return &CColorButton::blue;
}

// Only kChecked counts; any other button state reads as unchecked.
bool isChecked(const CPageNumberingDialog& dialog, int buttonId) { return dialog.isButtonChecked(buttonId) == kChecked; }

settings::StoredValue shownValue(const CPageNumberingDialog& dialog, const settings::StoredSetting& setting) {
    switch (setting.control) {
        case settings::StoredControl::ListText:
        case settings::StoredControl::EditText:
        case settings::StoredControl::ComboText: return dialog.itemText(setting.controlId);
        case settings::StoredControl::ColorComponent: return dialog.colorButton.*componentOf(setting);
        case settings::StoredControl::CheckFlag: return isChecked(dialog, setting.controlId);
        case settings::StoredControl::FreePosition:
            return isChecked(dialog, setting.controlId) ? settings::PosType::Optional : settings::PosType::Normal;
        // Header when its radio is checked, Footer otherwise, including when neither is checked.
        case settings::StoredControl::Vertical: return isChecked(dialog, kIdcHeader) ? settings::PosV::Header : settings::PosV::Footer;
        // Left is tested first, then Right; when no alignment radio is checked the result is
        // Center.
        case settings::StoredControl::Horizontal:
            return isChecked(dialog, kIdcAlignLeft)    ? settings::PosH::Left
                   : isChecked(dialog, kIdcAlignRight) ? settings::PosH::Right
                                                       : settings::PosH::Center;
    }
    // Reached only for a control kind outside the listed ones, and gives a value-initialized
    // stored value.
    return {};
}

void selectListText(CPageNumberingDialog& dialog, int comboId, const std::string& text, MissingListEntry missing) {
    // An empty text never moves the selection to entry 0, whatever the mode.
    if (missing == MissingListEntry::SelectsFirstEntry && !text.empty()) dialog.setCurrentSelection(comboId, 0);
    selectEqualItems(dialog, comboId, text);
}

int verticalRadio(settings::PosV value) { return value == settings::PosV::Header ? kIdcHeader : kIdcFooter; }

int horizontalRadio(settings::PosH value) {
    switch (value) {
        case settings::PosH::Left: return kIdcAlignLeft;
        case settings::PosH::Center: return kIdcAlignCenter;
        case settings::PosH::Right: return kIdcAlignRight;
    }
    // A PosH outside the three values falls back to the right-aligned radio.
    return kIdcAlignRight;
}

void show(CPageNumberingDialog& dialog, const settings::StoredSetting& setting, const settings::StoredValue& value,
          MissingListEntry missing) {
    const int id = setting.controlId;
    switch (setting.control) {
        case settings::StoredControl::ListText: selectListText(dialog, id, std::get<std::string>(value), missing); return;
        case settings::StoredControl::EditText: dialog.setItemText(id, std::get<std::string>(value)); return;
        case settings::StoredControl::ComboText: writeEditableComboText(dialog, id, std::get<std::string>(value)); return;
        case settings::StoredControl::ColorComponent:
            dialog.colorButton.*componentOf(setting) = std::get<std::int32_t>(value);
            // The button is repainted so that the changed component shows.
            dialog.invalidate(id);
            return;
        case settings::StoredControl::CheckFlag: dialog.checkButton(id, std::get<bool>(value) ? kChecked : kUnchecked); return;
        case settings::StoredControl::FreePosition:
            dialog.checkButton(id, std::get<settings::PosType>(value) == settings::PosType::Optional ? kChecked : kUnchecked);
            return;
        case settings::StoredControl::Vertical:
            dialog.checkRadioButton(kIdcHeader, kIdcFooter, verticalRadio(std::get<settings::PosV>(value)));
            return;
        case settings::StoredControl::Horizontal:
            dialog.checkRadioButton(kIdcAlignLeft, kIdcAlignRight, horizontalRadio(std::get<settings::PosH>(value)));
            return;
    }
}

}  // namespace

settings::NumberingSettings readStoredControls(const CPageNumberingDialog& dialog) {
    settings::NumberingSettings settings;
    for (const settings::StoredSetting& setting : settings::kStoredSettings) {
        assignStoredValue(settings, setting, shownValue(dialog, setting));
    }
    return settings;
}

void showStoredFields(CPageNumberingDialog& dialog, const settings::StoredFields& fields, MissingListEntry missing) {
    for (std::size_t row = 0; row < settings::kStoredSettingCount; ++row) {
        // A row without a value is skipped, so its control keeps what it showed.
        if (fields.byRow[row]) show(dialog, settings::kStoredSettings[row], *fields.byRow[row], missing);
    }
    // These run after all rows, so they see the final values whatever the row order.
    dialog.applyFreePositionRule();
    dialog.refreshDateSample();
}

}  // namespace quillmark::dialogs
