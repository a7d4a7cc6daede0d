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

// How every stamp of a run is drawn: the font, the graphic state with the text colour, the size
// in points.
struct StampStyle {
    hostsdk::Font font = nullptr;
    hostsdk::GraphicState graphicState{};
    double size = 0;
};

// One page's stamp: the page (from 0), its text (code page 932 bytes), and how many pages of this
// document have been stamped with it, from 1 (two-page spreads alternate on it).
struct PageStamp {
    int pageIndex = 0;
    std::string_view text;
    int stampedCount = 1;
};

// Adds one text element holding the stamp's text to its page, drawn above everything on it in the
// style, at the position the settings ask for. For a list file one pending window message is
// pumped before and after the page, and the host is not told to redraw it. A host error passes to
// the caller, with nothing of the page left held.
void stampPage(hostsdk::Document document, const PageStamp& stamp, const StampStyle& style,
               const settings::NumberingSettings& settings, bool listFile);

}  // namespace quillmark::stamp
