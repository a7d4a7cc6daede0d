#pragma once

// The page numbering dialog's controls and the settings stored in the registry.
namespace quillmark::dialogs {

class CPageNumberingDialog;

// Stores the 24 values the dialog's controls show.
void saveSettingsToRegistry(CPageNumberingDialog& dialog);

// Shows the stored values that exist in the dialog's controls, over its defaults; a missing value
// leaves its control as it is.
void loadSettingsFromRegistry(CPageNumberingDialog& dialog);

}  // namespace quillmark::dialogs
