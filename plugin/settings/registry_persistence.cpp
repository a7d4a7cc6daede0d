#include "settings/registry_persistence.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "dialogs/combo_text_exchange.h"
#include "dialogs/page_numbering_dialog.h"
#include "dialogs/resource_ids.h"
#include "win/sys/registry.h"

namespace quillmark {
namespace {

using win::sys::RegKey;
using win::ui::kChecked;
using win::ui::kUnchecked;

// A value is read whole into a buffer of this size; a larger one counts as missing.
constexpr std::uint32_t kReadBufferSize = 528;

// ---- Writing ----

void writeText(RegKey key, std::string_view name, const std::string& text) {
    // The terminating zero is part of the stored size.
    win::sys::regSetValueEx(key, name, win::sys::kRegSz, text.c_str(), static_cast<std::uint32_t>(text.size() + 1));
}

void writeColor(RegKey key, std::string_view name, std::int32_t component) {
    const std::uint32_t value = static_cast<std::uint32_t>(std::clamp(component, 0, 255));
    const std::array<unsigned char, 4> bytes{static_cast<unsigned char>(value), 0, 0, 0};
    win::sys::regSetValueEx(key, name, win::sys::kRegDword, bytes.data(), 4);
}

const char* flagText(const CPageNumberingDialog& dialog, int checkBoxId) {
    return dialog.isButtonChecked(checkBoxId) == kChecked ? "TRUE" : "FALSE";
}

std::string horizontalText(const CPageNumberingDialog& dialog) {
    if (dialog.isButtonChecked(kIdcAlignLeft) == kChecked) return "LEFT";
    if (dialog.isButtonChecked(kIdcAlignRight) == kChecked) return "RIGHT";
    return "CENTER";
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

class SettingsLoader {
public:
    SettingsLoader(CPageNumberingDialog& dialog, RegKey key) : dialog_(dialog), key_(key) {}

    void selectByText(std::string_view name, int comboId) {
        if (auto text = readText(key_, name)) selectEqualItems(dialog_, comboId, *text);
    }
    void editText(std::string_view name, int editId) {
        if (auto text = readText(key_, name)) dialog_.setItemText(editId, *text);
    }
    void comboText(std::string_view name, int comboId) {
        if (auto text = readText(key_, name)) writeEditableComboText(dialog_, comboId, *text);
    }
    void color(std::string_view name, std::int32_t& component) {
        if (auto value = readColor(key_, name)) {
            component = *value;
            dialog_.invalidate(kIdcColorButton);
        }
    }
    // The check box is ticked exactly when the text is `ticked`.
    void check(std::string_view name, int checkBoxId, std::string_view ticked) {
        if (auto text = readText(key_, name)) dialog_.checkButton(checkBoxId, *text == ticked ? kChecked : kUnchecked);
    }
    void vertical() {
        if (auto text = readText(key_, "posV")) {
            dialog_.checkRadioButton(kIdcHeader, kIdcFooter, *text == "HEADER" ? kIdcHeader : kIdcFooter);
        }
    }
    void horizontal() {
        if (auto text = readText(key_, "posH")) {
            const int selected = *text == "LEFT" ? kIdcAlignLeft : *text == "RIGHT" ? kIdcAlignRight : kIdcAlignCenter;
            dialog_.checkRadioButton(kIdcAlignLeft, kIdcAlignRight, selected);
        }
    }

private:
    CPageNumberingDialog& dialog_;
    RegKey key_;
};

}  // namespace

void saveSettingsToRegistry(CPageNumberingDialog& dialog) {
    RegKey key;
    if (win::sys::regCreateKeyEx(win::sys::kHkeyLocalMachine, kSettingsRegistryKey, &key) != win::sys::kRegSuccess) {
        return;
    }
    writeText(key, "font", dialog.itemText(kIdcFontList));
    writeText(key, "size", dialog.itemText(kIdcSize));
    writeColor(key, "colorR", dialog.colorButton.red);
    writeColor(key, "colorG", dialog.colorButton.green);
    writeColor(key, "colorB", dialog.colorButton.blue);
    writeText(key, "from", dialog.itemText(kIdcFromPage));
    writeText(key, "to", dialog.itemText(kIdcToPage));
    writeText(key, "posType", dialog.isButtonChecked(kIdcFreePosition) == kChecked ? "OPTIONAL" : "NORMAL");
    writeText(key, "posV", dialog.isButtonChecked(kIdcHeader) == kChecked ? "HEADER" : "FOOTER");
    writeText(key, "posH", horizontalText(dialog));
    writeText(key, "top", dialog.itemText(kIdcTop));
    writeText(key, "bottom", dialog.itemText(kIdcBottom));
    writeText(key, "left", dialog.itemText(kIdcLeft));
    writeText(key, "right", dialog.itemText(kIdcRight));
    writeText(key, "posLeft", dialog.itemText(kIdcPosLeft));
    writeText(key, "posTop", dialog.itemText(kIdcPosTop));
    writeText(key, "rotate", flagText(dialog, kIdcRotate));
    writeText(key, "spread", flagText(dialog, kIdcSpread));
    writeText(key, "start", dialog.itemText(kIdcStart));
    writeText(key, "total", dialog.itemText(kIdcTotal));
    writeText(key, "pageType", dialog.itemText(kIdcPageType));
    writeText(key, "format", dialog.itemText(kIdcFormat));
    writeText(key, "dateFormat", dialog.itemText(kIdcDateFormat));
    writeText(key, "backup", flagText(dialog, kIdcBackup));
    win::sys::regCloseKey(key);
}

void loadSettingsFromRegistry(CPageNumberingDialog& dialog) {
    RegKey key;
    if (win::sys::regCreateKeyEx(win::sys::kHkeyLocalMachine, kSettingsRegistryKey, &key) != win::sys::kRegSuccess) {
        return;
    }
    SettingsLoader load(dialog, key);
    load.selectByText("font", kIdcFontList);
    load.editText("size", kIdcSize);
    load.color("colorR", dialog.colorButton.red);
    load.color("colorG", dialog.colorButton.green);
    load.color("colorB", dialog.colorButton.blue);
    load.editText("from", kIdcFromPage);
    load.editText("to", kIdcToPage);
    load.check("posType", kIdcFreePosition, "OPTIONAL");
    load.vertical();
    load.horizontal();
    load.editText("top", kIdcTop);
    load.editText("bottom", kIdcBottom);
    load.editText("left", kIdcLeft);
    load.editText("right", kIdcRight);
    load.editText("posLeft", kIdcPosLeft);
    load.editText("posTop", kIdcPosTop);
    load.check("rotate", kIdcRotate, "TRUE");
    load.check("spread", kIdcSpread, "TRUE");
    // The position controls follow the loaded free-position setting and radio buttons.
    dialog.applyFreePositionRule();
    load.editText("start", kIdcStart);
    load.editText("total", kIdcTotal);
    load.selectByText("pageType", kIdcPageType);
    load.comboText("format", kIdcFormat);
    load.comboText("dateFormat", kIdcDateFormat);
    dialog.refreshDateSample();
    load.check("backup", kIdcBackup, "TRUE");
    win::sys::regCloseKey(key);
}

}  // namespace quillmark
