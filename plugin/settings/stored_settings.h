#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "dialogs/resource_ids.h"
#include "settings/numbering_settings.h"

// The settings kept between uses of the page numbering dialog, one row each, in the order of
// the settings file. The registry, the settings file and the dialog's controls all walk this
// table. A row's default is the initialiser of its member in NumberingSettings, completed by
// defaultSettings(); the table does not repeat it.
namespace quillmark {

// How the page numbering dialog shows a stored setting.
enum class StoredControl {
    ListText,        // the selected entry of a drop-down list
    EditText,        // the text of an edit field
    ComboText,       // the edit text of an editable combo
    ColorComponent,  // one component of the colour button
    CheckFlag,       // a check box
    FreePosition,    // the free-position check box: PosType
    Vertical,        // the header and footer radio buttons: PosV
    Horizontal,      // the left, centre and right radio buttons: PosH
};

// The member of NumberingSettings a row maps to, of the member's own type.
using StoredMember =
    std::variant<std::string NumberingSettings::*, std::int32_t NumberingSettings::*, bool NumberingSettings::*,
                 PosType NumberingSettings::*, PosV NumberingSettings::*, PosH NumberingSettings::*>;

// A value of one stored setting, of its member's type.
using StoredValue = std::variant<std::string, std::int32_t, bool, PosType, PosV, PosH>;

// The bytes a setting takes in a settings file.
inline constexpr std::size_t kShortTextBytes = 64;
inline constexpr std::size_t kLongTextBytes = 256;
inline constexpr std::size_t kIntegerBytes = 4;

struct StoredSetting {
    std::string_view registryName;
    int controlId;  // a radio group's first button; the colour button for every component
    StoredControl control;
    std::size_t fileBytes;
    StoredMember member;
};

inline constexpr std::array kStoredSettings{
    StoredSetting{"font",       kIdcFontList,     StoredControl::ListText,       kShortTextBytes, &NumberingSettings::font},
    StoredSetting{"size",       kIdcSize,         StoredControl::EditText,       kShortTextBytes, &NumberingSettings::size},
    StoredSetting{"colorR",     kIdcColorButton,  StoredControl::ColorComponent, kIntegerBytes,   &NumberingSettings::colorR},
    StoredSetting{"colorG",     kIdcColorButton,  StoredControl::ColorComponent, kIntegerBytes,   &NumberingSettings::colorG},
    StoredSetting{"colorB",     kIdcColorButton,  StoredControl::ColorComponent, kIntegerBytes,   &NumberingSettings::colorB},
    StoredSetting{"from",       kIdcFromPage,     StoredControl::EditText,       kShortTextBytes, &NumberingSettings::from},
    StoredSetting{"to",         kIdcToPage,       StoredControl::EditText,       kShortTextBytes, &NumberingSettings::to},
    StoredSetting{"posType",    kIdcFreePosition, StoredControl::FreePosition,   kIntegerBytes,   &NumberingSettings::posType},
    StoredSetting{"posV",       kIdcHeader,       StoredControl::Vertical,       kIntegerBytes,   &NumberingSettings::posV},
    StoredSetting{"posH",       kIdcAlignLeft,    StoredControl::Horizontal,     kIntegerBytes,   &NumberingSettings::posH},
    StoredSetting{"top",        kIdcTop,          StoredControl::EditText,       kShortTextBytes, &NumberingSettings::top},
    StoredSetting{"bottom",     kIdcBottom,       StoredControl::EditText,       kShortTextBytes, &NumberingSettings::bottom},
    StoredSetting{"left",       kIdcLeft,         StoredControl::EditText,       kShortTextBytes, &NumberingSettings::left},
    StoredSetting{"right",      kIdcRight,        StoredControl::EditText,       kShortTextBytes, &NumberingSettings::right},
    StoredSetting{"posLeft",    kIdcPosLeft,      StoredControl::EditText,       kShortTextBytes, &NumberingSettings::posLeft},
    StoredSetting{"posTop",     kIdcPosTop,       StoredControl::EditText,       kShortTextBytes, &NumberingSettings::posTop},
    StoredSetting{"rotate",     kIdcRotate,       StoredControl::CheckFlag,      kIntegerBytes,   &NumberingSettings::rotate},
    StoredSetting{"spread",     kIdcSpread,       StoredControl::CheckFlag,      kIntegerBytes,   &NumberingSettings::spread},
    StoredSetting{"start",      kIdcStart,        StoredControl::EditText,       kShortTextBytes, &NumberingSettings::start},
    StoredSetting{"total",      kIdcTotal,        StoredControl::EditText,       kShortTextBytes, &NumberingSettings::total},
    StoredSetting{"pageType",   kIdcPageType,     StoredControl::ListText,       kShortTextBytes, &NumberingSettings::pageType},
    StoredSetting{"format",     kIdcFormat,       StoredControl::ComboText,      kLongTextBytes,  &NumberingSettings::format},
    StoredSetting{"dateFormat", kIdcDateFormat,   StoredControl::ComboText,      kShortTextBytes, &NumberingSettings::dateFormat},
    StoredSetting{"backup",     kIdcBackup,       StoredControl::CheckFlag,      kIntegerBytes,   &NumberingSettings::backup},
};

inline constexpr std::size_t kStoredSettingCount = kStoredSettings.size();

// Calls `use(std::type_identity<T>{})` with the type T of the row's member, so that a reader
// can produce a value of that type before there is one.
template <typename Use>
decltype(auto) withValueType(const StoredSetting& setting, Use&& use) {
    return std::visit([&]<typename T>(T NumberingSettings::*) -> decltype(auto) { return use(std::type_identity<T>{}); },
                      setting.member);
}

// The row's value in `settings`.
StoredValue storedValueOf(const NumberingSettings& settings, const StoredSetting& setting);

// Puts `value`, which has the type of the row's member, into `settings`.
void assignStoredValue(NumberingSettings& settings, const StoredSetting& setting, const StoredValue& value);

// The row of `member`; kStoredSettingCount when it is not stored.
template <typename T>
constexpr std::size_t storedRowOf(T NumberingSettings::*member) {
    for (std::size_t row = 0; row < kStoredSettingCount; ++row) {
        const auto* rowMember = std::get_if<T NumberingSettings::*>(&kStoredSettings[row].member);
        if (rowMember != nullptr && *rowMember == member) return row;
    }
    return kStoredSettingCount;
}

// ---- What the table promises ------------------------------------------------------------------

// A row's control shows a value of its member's type, and its file field fits that type.
constexpr bool rowIsConsistent(const StoredSetting& setting) {
    const auto holds = [&]<typename T>(std::type_identity<T>) {
        return std::holds_alternative<T NumberingSettings::*>(setting.member);
    };
    switch (setting.control) {
        case StoredControl::ListText:
        case StoredControl::EditText:
        case StoredControl::ComboText:
            return holds(std::type_identity<std::string>{}) &&
                   (setting.fileBytes == kShortTextBytes || setting.fileBytes == kLongTextBytes);
        case StoredControl::ColorComponent:
            return holds(std::type_identity<std::int32_t>{}) && setting.fileBytes == kIntegerBytes;
        case StoredControl::CheckFlag:
            return holds(std::type_identity<bool>{}) && setting.fileBytes == kIntegerBytes;
        case StoredControl::FreePosition:
            return holds(std::type_identity<PosType>{}) && setting.fileBytes == kIntegerBytes;
        case StoredControl::Vertical:
            return holds(std::type_identity<PosV>{}) && setting.fileBytes == kIntegerBytes;
        case StoredControl::Horizontal:
            return holds(std::type_identity<PosH>{}) && setting.fileBytes == kIntegerBytes;
    }
    return false;
}
static_assert(std::ranges::all_of(kStoredSettings, rowIsConsistent));

}  // namespace quillmark
