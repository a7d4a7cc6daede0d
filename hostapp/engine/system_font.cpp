#include "engine/system_font.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <memory>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/font_face_check.h"
#include "win/sys/unique_handle.h"

namespace hostapp::engine {
namespace {

using FcConfigHandle = win::sys::UniqueHandle<FcConfig, FcConfigDestroy>;
using FcPatternHandle = win::sys::UniqueHandle<FcPattern, FcPatternDestroy>;
using FcObjectSetHandle = win::sys::UniqueHandle<FcObjectSet, FcObjectSetDestroy>;
using FcFontSetHandle = win::sys::UniqueHandle<FcFontSet, FcFontSetDestroy>;
using CString = win::sys::UniqueHandle<char, ::free>;  // a string the C library allocated

std::string stringAt(FcPattern* pattern, const char* object, int n) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, n, &value) != FcResultMatch || value == nullptr) {
        return {};
    }
    return reinterpret_cast<const char*>(value);
}

// The values of a localised name (family, style, full name) with the languages fontconfig gives
// them in the matching `...lang` object.
std::vector<std::pair<std::string, std::string>> localisedNames(FcPattern* pattern, const char* object,
                                                                 const char* languageObject) {
    std::vector<std::pair<std::string, std::string>> names;
    for (int n = 0;; ++n) {
        FcChar8* value = nullptr;
        if (FcPatternGetString(pattern, object, n, &value) != FcResultMatch || value == nullptr) {
            break;
        }
        names.emplace_back(reinterpret_cast<const char*>(value), stringAt(pattern, languageObject, n));
    }
    return names;
}

bool isJapanese(std::string_view language) { return language == "ja" || language.starts_with("ja-"); }

// The Japanese name if the font has one, else the first (fontconfig puts the preferred name first).
std::string preferredName(const std::vector<std::pair<std::string, std::string>>& names) {
    for (const auto& [name, language] : names) {
        if (isJapanese(language) && !name.empty()) {
            return name;
        }
    }
    return names.empty() ? std::string() : names.front().first;
}

bool isRegularStyle(std::string_view style) {
    static constexpr std::array<std::string_view, 6> regular = {"Regular", "Book", "Normal",
                                                                "Roman", "Standard", "標準"};
    return style.empty() || std::find(regular.begin(), regular.end(), style) != regular.end();
}

// The full name already is family plus style the way the system shows it; a font without one gets
// the same composition from its family and style.
std::string platformNameOf(FcPattern* pattern) {
    std::string fullName = preferredName(localisedNames(pattern, FC_FULLNAME, FC_FULLNAMELANG));
    if (!fullName.empty()) {
        return fullName;
    }
    std::string family = preferredName(localisedNames(pattern, FC_FAMILY, FC_FAMILYLANG));
    std::string style = preferredName(localisedNames(pattern, FC_STYLE, FC_STYLELANG));
    if (family.empty() || isRegularStyle(style)) {
        return family;
    }
    return family + " " + style;
}

// Outline fonts of sfnt files, as fontconfig describes them; Type 1, bitmap and variable fonts
// (and the named instances fontconfig lists for a variable font) are not. This spares opening
// the files the engine's check would refuse anyway.
bool isUsable(FcPattern* pattern) {
    std::string format = stringAt(pattern, FC_FONTFORMAT, 0);
    if (format != "TrueType" && format != "CFF") {
        return false;
    }
    FcBool outline = FcFalse;
    if (FcPatternGetBool(pattern, FC_OUTLINE, 0, &outline) != FcResultMatch || !outline) {
        return false;
    }
    FcBool variable = FcFalse;
    if (FcPatternGetBool(pattern, FC_VARIABLE, 0, &variable) == FcResultMatch && variable) {
        return false;
    }
    int index = 0;
    if (FcPatternGetInteger(pattern, FC_INDEX, 0, &index) != FcResultMatch || index < 0 || (index >> 16) != 0) {
        return false;
    }
    return true;
}

std::string realPathOf(const std::string& path) {
    CString resolved(realpath(path.c_str(), nullptr));
    return resolved ? std::string(resolved.get()) : path;
}

}  // namespace

std::vector<SystemFont> listSystemFonts() {
    std::vector<SystemFont> fonts;
    // Declared first so that it goes last: the listed patterns may refer to its caches.
    FcConfigHandle config(FcInitLoadConfigAndFonts());
    if (!config) {
        return fonts;
    }
    FcPatternHandle all(FcPatternCreate());
    FcObjectSetHandle objects(
        FcObjectSetBuild(FC_FILE, FC_INDEX, FC_POSTSCRIPT_NAME, FC_FULLNAME, FC_FULLNAMELANG, FC_FAMILY,
                         FC_FAMILYLANG, FC_STYLE, FC_STYLELANG, FC_FONTFORMAT, FC_OUTLINE, FC_VARIABLE,
                         static_cast<char*>(nullptr)));
    FcFontSetHandle set(all && objects ? FcFontList(config.get(), all.get(), objects.get()) : nullptr);
    if (!set) {
        return fonts;
    }

    std::set<std::pair<std::string, int>> seen;  // real path and face
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* pattern = set->fonts[i];
        if (!isUsable(pattern)) {
            continue;
        }
        SystemFont font;
        font.fontName = stringAt(pattern, FC_POSTSCRIPT_NAME, 0);
        font.path = stringAt(pattern, FC_FILE, 0);
        FcPatternGetInteger(pattern, FC_INDEX, 0, &font.faceIndex);
        if (font.fontName.empty() || font.path.empty()) {
            continue;
        }
        font.platformName = platformNameOf(pattern);
        fonts.push_back(std::move(font));
    }

    // Sorting first makes the choice among duplicates (a link and its target) stable as well.
    auto key = [](const SystemFont& font) {
        return std::tie(font.fontName, font.platformName, font.path, font.faceIndex);
    };
    std::sort(fonts.begin(), fonts.end(), [&](const SystemFont& a, const SystemFont& b) { return key(a) < key(b); });
    std::erase_if(fonts, [&](const SystemFont& font) {
        return !seen.emplace(realPathOf(font.path), font.faceIndex).second;
    });
    // fontconfig marks only the variable pattern of a variable font and lists its default
    // instance as a static face; the engine's own rule sees the variations in the file.
    std::erase_if(fonts, [](const SystemFont& font) { return !unusableFaceReason(font.path, font.faceIndex).empty(); });
    return fonts;
}

const std::vector<SystemFont>& systemFonts() {
    static const std::vector<SystemFont> fonts = listSystemFonts();
    return fonts;
}

const SystemFont* findSystemFont(const std::string& fontName) {
    for (const SystemFont& font : systemFonts()) {
        if (font.fontName == fontName) {
            return &font;
        }
    }
    return nullptr;
}

}  // namespace hostapp::engine
