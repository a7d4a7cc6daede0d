#pragma once

#include "settings/numbering_settings.h"
#include "settings/stored_fields.h"

// The stored settings on the page numbering dialog's controls: read as the controls show them,
// and shown from a record of a source (the built-in defaults, the registry, a settings file).
namespace quillmark {

class CPageNumberingDialog;

// What a list text that names no entry of its list does.
enum class MissingListEntry {
    // Only entries equal to the text are selected; without one the selection stays as it is.
    KeepsSelection,
    // A text that is not empty selects the first entry, then every entry equal to it; an empty
    // text leaves the selection as it is.
    SelectsFirstEntry,
};

// The stored settings as the controls show them: texts as typed, the colour as the button holds
// it (a loaded file may have set it outside 0..255). The settings that are not stored keep their
// defaults.
NumberingSettings readStoredControls(const CPageNumberingDialog& dialog);

// Puts every held value on its control, in table order; an absent value leaves its control as
// it is. Where several list entries are equal to a text, the last of them ends up selected.
// Then the position controls follow the free-position setting and the radio buttons, and the
// date sample follows the date format.
void showStoredFields(CPageNumberingDialog& dialog, const StoredFields& fields, MissingListEntry missing);

}  // namespace quillmark
