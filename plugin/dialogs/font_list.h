#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "win/ui/dialog_model.h"

// The font list of the page numbering dialog: one entry per system font the host reports,
// shown under a readable name, with the font's own name kept as the entry's data.
namespace quillmark::dialogs {

// One system font as the host reports it.
struct SysFontEntry {
    std::string platformName;  // the name the operating system gives the font
    std::string fontName;      // the font's own name, by which the host knows it
};

// Fonts that are always listed under their font name (their platform names are not helpful).
inline constexpr std::array<std::string_view, 46> NameOnlyFonts{
    "AdobeGothicStd-Bold", "AdobeGothicStd-Light", "AdobeMingStd-Light", "AdobeMyungjoStd-Medium",
    "AdobeHeitiStd-Regular", "AdobeFanHeitiStd-Bold", "AdobeSongStd-Light", "MyriadArabic-Bold",
    "MyriadArabic-BoldIt", "MyriadArabic-It", "MyriadArabic-Regular", "MyriadHebrew-Bold",
    "MyriadHebrew-BoldIt", "MyriadHebrew-It", "MyriadHebrew-Regular", "MingLiU-ExtB",
    "MingLiU_HKSCS-ExtB", "MicrosoftJhengHei", "MicrosoftJhengHei,Bold", "MicrosoftJhengHeiLight",
    "PMingLiU-ExtB", "MalgunGothic", "MalgunGothic,Bold", "MalgunGothic-Semilight",
    "SimSun", "MicrosoftYaHei", "MicrosoftYaHei,Bold", "MicrosoftYaHeiLight",
    "NSimSun", "Gulim", "GulimChe", "Gungsuh",
    "GungsuhChe", "MingLiU", "MingLiU_HKSCS", "Dotum",
    "DotumChe", "PMingLiU", "FangSong", "Batang",
    "BatangChe", "SimHei", "DFKai-SB", "KaiTi",
    "MiriamCLM,Bold", "MiriamCLM-Book",
};

// The text under which a system font is listed: its platform name, or its font name when the
// platform name is empty or the font is one of NameOnlyFonts.
std::string fontDisplayText(const SysFontEntry& entry);

// Fills the font combo box `comboId` from the host's system fonts, in the host's order; the
// combo sorts the entries. Each entry's data points to a copy of the font name that the font
// list keeps until releaseFontList. A font whose attributes the host cannot give is left out after the host's
// error text has been shown in the host's alert.
void SetFontList(win::ui::DialogModel& dialog, int comboId);

// The font name kept with entry `index` of the font combo box (empty for an entry without one).
std::string fontNameOfEntry(const win::ui::DialogModel& dialog, int comboId, int index);

// The font name of the first entry whose text equals `shownFont`, letter case ignored, with
// ASCII white space trimmed from both ends; nothing when no entry has that text.
std::optional<std::string> fontNameForShownFont(const win::ui::DialogModel& dialog, int comboId,
                                                std::string_view shownFont);

// Empties the font combo box and releases the font names its entries hold.
void releaseFontList(win::ui::DialogModel& dialog, int comboId);

}  // namespace quillmark::dialogs
