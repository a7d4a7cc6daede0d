/*
 * Moves the page numbering dialog's stored controls to and from the registry, using the same
 * stored-control readers and writers that settings files use.
 */
#include "dialogs/registry_exchange.h"

#include "dialogs/stored_controls.h"
#include "settings/registry_persistence.h"

namespace quillmark::dialogs {

using namespace quillmark::settings;

void saveSettingsToRegistry(CPageNumberingDialog& dialog) {
    storeSettingsInRegistry(dialogs::readStoredControls(dialog));
}

void loadSettingsFromRegistry(CPageNumberingDialog& dialog) {
    if (const std::optional<StoredFields> fields = readSettingsFromRegistry()) {
        // With KeepsSelection, a list value is matched without first selecting entry 0.
        showStoredFields(dialog, *fields, MissingListEntry::KeepsSelection);
    }
}

}  // namespace quillmark::dialogs
