/*
 * Reads or writes one row's NumberingSettings member through its member pointer; assignment
 * requires the value to hold that member's type, or std::get throws bad_variant_access.
 */
#include "settings/stored_settings.h"

namespace quillmark {

StoredValue storedValueOf(const NumberingSettings& settings, const StoredSetting& setting) {
    return std::visit([&](auto member) { return StoredValue(settings.*member); }, setting.member);
}

void assignStoredValue(NumberingSettings& settings, const StoredSetting& setting, const StoredValue& value) {
    std::visit(
        [&]<typename T>(T NumberingSettings::*member) { settings.*member = std::get<T>(value); }, setting.member);
}

}  // namespace quillmark
