/*
 * Reads a page's resource dictionary once into plain maps and sets keyed by content name, so a
 * later text reach scan never touches library objects. Each font's reach comes from the shared
 * FontReachCache. Entries of the wrong type are skipped, and a missing or non-dictionary category
 * leaves its collection empty.
 */
#include "engine/text_reach_resources.h"

namespace hostapp::engine {

namespace {

// A resource name as content writes it: the key without its slash.
std::string contentName(const std::string& key) { return key.empty() ? key : key.substr(1); }

// A null handle when `resources` is no dictionary, so each caller's isDictionary check fails and
// that category stays empty.
QPDFObjectHandle categoryOf(QPDFObjectHandle resources, const char* key) {
    if (!resources.isDictionary()) return QPDFObjectHandle::newNull();
    return resources.getKey(key);
}

}  // namespace

FontReach TextReachResources::font(std::string_view name) const {
    auto found = fonts.find(name);
    return found == fonts.end() ? FontReach{} : found->second;
}

TextReachResources textReachResourcesOf(QPDF& pdf, QPDFObjectHandle resources, FontReachCache& fonts) {
    TextReachResources known;
    QPDFObjectHandle fontDictionary = categoryOf(resources, "/Font");
    if (fontDictionary.isDictionary()) {
        for (auto [key, font] : fontDictionary.ditems()) {
            if (font.isDictionary()) known.fonts.emplace(contentName(key), fonts.of(pdf, font));
        }
    }
    QPDFObjectHandle xobjects = categoryOf(resources, "/XObject");
    if (xobjects.isDictionary()) {
        for (auto [key, xobject] : xobjects.ditems()) {
            // Only image streams count; a form or anything else stays out, so the scanner gives up
            // on a Do naming it.
            if (xobject.isStream() && xobject.getDict().getKey("/Subtype").isNameAndEquals("/Image")) {
                known.images.insert(contentName(key));
            }
        }
    }
    QPDFObjectHandle states = categoryOf(resources, "/ExtGState");
    if (states.isDictionary()) {
        for (auto [key, state] : states.ditems()) {
            // Any /Font entry counts, whatever its value.
            if (state.isDictionary() && state.hasKey("/Font")) known.fontSettingStates.insert(contentName(key));
        }
    }
    return known;
}

}  // namespace hostapp::engine
