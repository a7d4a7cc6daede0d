/*
 * Converts between a NumberingSettings record and StoredFields row by row in table order: building
 * holds every row, while applying skips absent rows so the record keeps earlier values.
 */
#include "settings/stored_fields.h"

namespace quillmark {

StoredFields storedFieldsOf(const NumberingSettings& settings) {
    StoredFields fields;
    for (std::size_t row = 0; row < kStoredSettingCount; ++row) {
        fields.byRow[row] = storedValueOf(settings, kStoredSettings[row]);
    }
    return fields;
}

void applyStoredFields(const StoredFields& fields, NumberingSettings& settings) {
    for (std::size_t row = 0; row < kStoredSettingCount; ++row) {
        if (fields.byRow[row]) assignStoredValue(settings, kStoredSettings[row], *fields.byRow[row]);
    }
}

}  // namespace quillmark
