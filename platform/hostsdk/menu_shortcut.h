#pragma once

#include <cstdint>

// The modifier flags of a menu item's shortcut key (AcroViewTable::createMenuItem). The key is
// pressed with Ctrl unless kShortcutNoControl is given; Shift and Alt are added as their flags say.
namespace hostsdk {

inline constexpr std::uint32_t kShortcutShift = 0x0001;
inline constexpr std::uint32_t kShortcutAlt = 0x0002;
inline constexpr std::uint32_t kShortcutNoControl = 0x0004;

}  // namespace hostsdk
