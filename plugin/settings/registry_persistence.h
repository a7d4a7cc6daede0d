#pragma once

#include <optional>

#include "settings/numbering_settings.h"
#include "settings/stored_fields.h"

// The last used numbering settings, kept in the registry between uses of the page numbering
// dialog: the texts its controls show, not the values validation completes.
namespace quillmark::settings {

// The key below HKEY_LOCAL_MACHINE that holds the values.
inline constexpr char kSettingsRegistryKey[] = "SOFTWARE\\Varnwell\\Quillmark\\1.0\\App";

// Writes the 24 values. A key that cannot be created or opened stores nothing, silently; single
// writes are not checked.
void storeSettingsInRegistry(const NumberingSettings& settings);

// The values that exist; a value that is missing, of another type, or larger than the read buffer
// is absent. None when the key cannot be created or opened.
std::optional<StoredFields> readSettingsFromRegistry();

}  // namespace quillmark::settings
