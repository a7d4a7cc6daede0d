#pragma once

#include <array>
#include <optional>

#include "settings/numbering_settings.h"
#include "settings/stored_settings.h"

// The stored settings one source held: a settings file, the registry or the built-in defaults.
namespace quillmark {

// One value for each row of kStoredSettings, in table order. A setting the source did not hold
// (a file cut short, a registry value that is missing or unreadable) is absent, so whoever
// applies the record leaves that setting as it was. Values are kept as the source gave them:
// a colour from a settings file may lie outside 0..255.
struct StoredFields {
    std::array<std::optional<StoredValue>, kStoredSettingCount> byRow;

    // The value held for `member`, if any.
    template <typename T>
    std::optional<T> get(T NumberingSettings::*member) const {
        const std::optional<StoredValue>& value = byRow.at(storedRowOf(member));
        if (!value) return std::nullopt;
        return std::get<T>(*value);
    }

    bool operator==(const StoredFields&) const = default;
};

// Every stored setting of `settings`, all held.
StoredFields storedFieldsOf(const NumberingSettings& settings);

// Puts every held value into the settings; absent ones leave theirs alone.
void applyStoredFields(const StoredFields& fields, NumberingSettings& settings);

}  // namespace quillmark
