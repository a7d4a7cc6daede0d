#include "settings/registry_persistence.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "settings/stored_fields.h"
#include "win/sys/reg_key_guard.h"
#include "win/sys/registry.h"

namespace quillmark::settings {
namespace {

using win::sys::RegKey;

// A value is read whole into a buffer of this size; a larger one counts as missing.
constexpr std::uint32_t kReadBufferSize = 528;

// ---- The words of the choices ----

const char* wordOf(bool flag) { return flag ? "TRUE" : "FALSE"; }
const char* wordOf(PosType value) { return value == PosType::Optional ? "OPTIONAL" : "NORMAL"; }
const char* wordOf(PosV value) { return value == PosV::Header ? "HEADER" : "FOOTER"; }
const char* wordOf(PosH value) { return value == PosH::Left ? "LEFT" : value == PosH::Right ? "RIGHT" : "CENTER"; }

// Only the exact upper-case word counts: any other text means not set, NORMAL, FOOTER or CENTER.
bool choiceOfWord(std::string_view word, std::type_identity<bool>) { return word == "TRUE"; }
PosType choiceOfWord(std::string_view word, std::type_identity<PosType>) {
    return word == "OPTIONAL" ? PosType::Optional : PosType::Normal;
}
PosV choiceOfWord(std::string_view word, std::type_identity<PosV>) { return word == "HEADER" ? PosV::Header : PosV::Footer; }
PosH choiceOfWord(std::string_view word, std::type_identity<PosH>) {
    return word == "LEFT" ? PosH::Left : word == "RIGHT" ? PosH::Right : PosH::Center;
}

// ---- Writing ----

void writeText(RegKey key, std::string_view name, const std::string& text) {
    // The terminating zero is part of the stored size.
    win::sys::regSetValueEx(key, name, win::sys::kRegSz, text.c_str(), static_cast<std::uint32_t>(text.size() + 1));
}

// A colour component is a REG_DWORD, held to 0..255.
void writeValue(RegKey key, std::string_view name, std::int32_t component) {
    const std::uint32_t value = static_cast<std::uint32_t>(std::clamp(component, 0, 255));
    const std::array<unsigned char, 4> bytes{static_cast<unsigned char>(value), 0, 0, 0};
    win::sys::regSetValueEx(key, name, win::sys::kRegDword, bytes.data(), 4);
}
void writeValue(RegKey key, std::string_view name, const std::string& text) { writeText(key, name, text); }
template <typename Choice>
void writeValue(RegKey key, std::string_view name, Choice choice) {
    writeText(key, name, wordOf(choice));
}

// ---- Reading ----

// The whole value in the read buffer, with its type and size; nothing when it is missing or
// does not fit.
struct RawValue {
    win::sys::RegType type = win::sys::kRegNone;
    std::uint32_t size = 0;
    std::array<unsigned char, kReadBufferSize> data{};
};

std::optional<RawValue> readRaw(RegKey key, std::string_view name) {
    RawValue value;
    std::uint32_t needed = 0;
    if (win::sys::regQueryValueEx(key, name, nullptr, nullptr, &needed) != win::sys::kRegSuccess ||
        needed > kReadBufferSize) {
        return std::nullopt;
    }
    value.size = kReadBufferSize;
    if (win::sys::regQueryValueEx(key, name, &value.type, value.data.data(), &value.size) != win::sys::kRegSuccess) {
        return std::nullopt;
    }
    return value;
}

// A REG_SZ value that ends in its terminating zero; the text runs up to the first zero.
std::optional<std::string> readText(RegKey key, std::string_view name) {
    const std::optional<RawValue> value = readRaw(key, name);
    if (!value || value->type != win::sys::kRegSz || value->size == 0 || value->data[value->size - 1] != 0) {
        return std::nullopt;
    }
    const char* text = reinterpret_cast<const char*>(value->data.data());
    return std::string(text, ::strnlen(text, value->size));
}

// A REG_DWORD value of exactly four bytes, held at 255.
std::optional<std::int32_t> readColor(RegKey key, std::string_view name) {
    const std::optional<RawValue> value = readRaw(key, name);
    if (!value || value->type != win::sys::kRegDword || value->size != 4) {
        return std::nullopt;
    }
    const std::uint32_t number = value->data[0] | (value->data[1] << 8) | (value->data[2] << 16) |
                                 (static_cast<std::uint32_t>(value->data[3]) << 24);
    return static_cast<std::int32_t>(std::min<std::uint32_t>(number, 255));
}

// A value of the row's type.
std::optional<std::int32_t> readValue(RegKey key, std::string_view name, std::type_identity<std::int32_t>) {
    return readColor(key, name);
}
std::optional<std::string> readValue(RegKey key, std::string_view name, std::type_identity<std::string>) {
    return readText(key, name);
}
template <typename Choice>
std::optional<Choice> readValue(RegKey key, std::string_view name, std::type_identity<Choice> type) {
    const std::optional<std::string> text = readText(key, name);
    if (!text) return std::nullopt;
    return choiceOfWord(*text, type);
}

void writeSettings(RegKey key, const NumberingSettings& settings) {
    for (const StoredSetting& setting : kStoredSettings) {
        std::visit([&](const auto& value) { writeValue(key, setting.registryName, value); },
                   storedValueOf(settings, setting));
    }
}

StoredFields readFields(RegKey key) {
    StoredFields fields;
    for (std::size_t row = 0; row < kStoredSettingCount; ++row) {
        const StoredSetting& setting = kStoredSettings[row];
        withValueType(setting, [&](auto type) {
            if (auto value = readValue(key, setting.registryName, type)) fields.byRow[row] = std::move(*value);
        });
    }
    return fields;
}

}  // namespace

void storeSettingsInRegistry(const NumberingSettings& settings) {
    win::sys::RegKeyGuard key;
    if (win::sys::regCreateKeyEx(win::sys::kHkeyLocalMachine, kSettingsRegistryKey, key.receive()) ==
        win::sys::kRegSuccess) {
        writeSettings(key.get(), settings);
    }
}

std::optional<StoredFields> readSettingsFromRegistry() {
    win::sys::RegKeyGuard key;
    if (win::sys::regCreateKeyEx(win::sys::kHkeyLocalMachine, kSettingsRegistryKey, key.receive()) !=
        win::sys::kRegSuccess) {
        return std::nullopt;
    }
    return readFields(key.get());
}

}  // namespace quillmark::settings
