#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include "engine/font_reach.h"

namespace hostapp::engine {

// What a text reach scan needs to know of the resources its content names, read beforehand from
// the library's objects, so that the scan itself touches none of them (and may run on any thread).
struct TextReachResources {
    std::map<std::string, FontReach, std::less<>> fonts;  // by resource name, without the slash
    std::set<std::string, std::less<>> images;             // XObjects that are images
    std::set<std::string, std::less<>> fontSettingStates;  // graphics states that set a font

    // The reach of the font named `name`; not bounded when there is no such font.
    FontReach font(std::string_view name) const;
    bool isImage(std::string_view name) const { return images.find(name) != images.end(); }
    bool setsFont(std::string_view graphicsState) const {
        return fontSettingStates.find(graphicsState) != fontSettingStates.end();
    }
};

// Reads the /Font, /XObject and /ExtGState entries of the resource dictionary `resources` of
// `pdf`; each font's reach comes from `fonts`.
TextReachResources textReachResourcesOf(QPDF& pdf, QPDFObjectHandle resources, FontReachCache& fonts);

}  // namespace hostapp::engine
