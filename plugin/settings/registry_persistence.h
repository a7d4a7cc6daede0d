#pragma once

// The last used numbering settings, kept in the registry between uses of the page numbering
// dialog: the texts its controls show, not the values validation completes.
namespace quillmark {

class CPageNumberingDialog;

// The key below HKEY_LOCAL_MACHINE that holds the values.
inline constexpr char kSettingsRegistryKey[] = "SOFTWARE\\Varnwell\\Quillmark\\1.0\\App";

// Writes the 24 values from the dialog's controls. A key that cannot be created or opened
// stores nothing, silently; single writes are not checked.
void saveSettingsToRegistry(CPageNumberingDialog& dialog);

// Applies the values that exist to the dialog's controls, over its defaults. A value that is
// missing, of another type, or larger than the read buffer leaves its control as it is.
void loadSettingsFromRegistry(CPageNumberingDialog& dialog);

}  // namespace quillmark
