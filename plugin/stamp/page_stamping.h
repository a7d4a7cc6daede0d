#pragma once

#include <string_view>

#include "hostsdk/records.h"
#include "hostsdk/types.h"
#include "settings/numbering_settings.h"

// Adding one line of text to one page, and the two host objects every stamped page shares:
// the DeviceRGB colour space and the graphic state with the text colour.
namespace quillmark::stamp {

// The DeviceRGB colour space of a run, or null after a host error, which has been reported.
// The page numbering dialog's method of the same name forwards here.
hostsdk::ColorSpace createPDEColorSpace();

// Fills the graphic state of the stamped text: everything zero except both colour spaces, both
// colours (red, green, blue from 0 to 255, as fractions of one), line width 1, miter limit 10
// and flatness 1.
void fillGraphicState(hostsdk::GraphicState& graphicState, hostsdk::ColorSpace colorSpace, int colorR, int colorG,
                      int colorB);

// Adds one text element holding `text` (code page 932 bytes) to the page at `pageIndex` (from 0),
// drawn above everything on it in `font`, the graphic state and `size` points, at the position
// the settings ask for. `stampedCount` counts the pages stamped in this document from 1. For a
// list file one pending window message is pumped before and after the page, and the host is not
// told to redraw it. A host error passes to the caller, with nothing of the page left held.
void stampPage(hostsdk::Document document, int pageIndex, std::string_view text, hostsdk::Font font,
               const hostsdk::GraphicState& graphicState, double size, int stampedCount,
               const settings::NumberingSettings& settings, bool listFile);

}  // namespace quillmark::stamp
