#include "dialogs/font_list.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "host/host_error_report.h"
#include "host/host_tables.h"
#include "hostsdk/host_error.h"
#include "hostsdk/pd_sys_font.h"

namespace quillmark::dialogs {

using namespace quillmark::host;

namespace {

std::string atomText(hostsdk::Atom atom) {
    const char* text = hostTables().core->atomToString(atom);
    return text ? std::string(text) : std::string();
}

// Called by the host once per system font. No exception may leave it, and it always asks the
// host to go on, so that one unreadable font does not hide the others.
hostsdk::HostBool collectSysFont(hostsdk::SysFont sysFont, void* clientData) {
    auto& entries = *static_cast<std::vector<SysFontEntry>*>(clientData);
    const HostTables& host = hostTables();
    try {
        hostsdk::SysFontAttributes attributes;
        std::memset(&attributes, 0, sizeof attributes);
        host.pdSysFont->attributes(sysFont, &attributes, sizeof attributes);
        entries.push_back({atomText(attributes.platformName), atomText(attributes.fontName)});
    } catch (const hostsdk::HostError& error) {
        host.core->alertNote(hostErrorText(error.code()).c_str());
    } catch (...) {
        // Out of memory while copying the names: this font stays out of the list.
    }
    return hostsdk::kTrue;
}

std::vector<SysFontEntry> collectSysFonts() {
    const HostTables& host = hostTables();
    std::vector<SysFontEntry> entries;
    hostsdk::Callback callback = nullptr;
    try {
        callback = host.core->createCallback(host.extensionId, hostsdk::toAnyProc(&collectSysFont));
        host.pdSysFont->enumerate(callback, &entries);
    } catch (const hostsdk::HostError& error) {
        // No enumeration: the list shows what was collected, and validation asks for a font.
        host.core->alertNote(hostErrorText(error.code()).c_str());
    }
    host.core->destroyCallback(callback);
    return entries;
}

bool isNameOnlyFont(std::string_view fontName) {
    return std::find(NameOnlyFonts.begin(), NameOnlyFonts.end(), fontName) != NameOnlyFonts.end();
}

const std::string* heldName(win::ui::ItemData data) { return reinterpret_cast<const std::string*>(data); }

// The font names that the entries of each font combo box point to, kept here until its list is
// released; a deque keeps every name where it is while more are added.
std::deque<std::string>& namesHeldFor(const win::ui::DialogModel& dialog, int comboId) {
    static std::map<std::pair<const win::ui::DialogModel*, int>, std::deque<std::string>> held;
    return held[{&dialog, comboId}];
}

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

}  // namespace

std::string fontDisplayText(const SysFontEntry& entry) {
    if (entry.platformName.empty() || isNameOnlyFont(entry.fontName)) {
        return entry.fontName;
    }
    return entry.platformName;
}

void SetFontList(win::ui::DialogModel& dialog, int comboId) {
    if (!hostTables().core || !hostTables().pdSysFont) {
        return;
    }
    for (const SysFontEntry& entry : collectSysFonts()) {
        const int index = dialog.addString(comboId, fontDisplayText(entry));
        if (index >= 0) {
            std::deque<std::string>& names = namesHeldFor(dialog, comboId);
            names.push_back(entry.fontName);
            dialog.setItemData(comboId, index, reinterpret_cast<win::ui::ItemData>(&names.back()));
        }
    }
}

std::string fontNameOfEntry(const win::ui::DialogModel& dialog, int comboId, int index) {
    const std::string* name = heldName(dialog.itemData(comboId, index));
    return name ? *name : std::string();
}

std::optional<std::string> fontNameForShownFont(const win::ui::DialogModel& dialog, int comboId,
                                                std::string_view shownFont) {
    const int index = dialog.findStringExact(comboId, -1, shownFont);
    if (index < 0) {
        return std::nullopt;
    }
    return std::string(trimmed(fontNameOfEntry(dialog, comboId, index)));
}

void releaseFontList(win::ui::DialogModel& dialog, int comboId) {
    for (int index = 0; index < dialog.itemCount(comboId); ++index) {
        dialog.setItemData(comboId, index, 0);
    }
    dialog.resetContent(comboId);
    namesHeldFor(dialog, comboId).clear();
}

}  // namespace quillmark::dialogs
