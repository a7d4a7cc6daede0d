#pragma once

// The PDFEditWrite table: creating editable content objects (text elements, colour spaces,
// fonts) and putting them into a page's content.
#include <cstddef>
#include <cstdint>

#include "hostsdk/records.h"
#include "hostsdk/types.h"

namespace hostsdk {

// insertElement position: after the last element, so the new element is drawn above all.
inline constexpr std::int32_t kInsertAfterLast = 0x7FFFFFFE;
// createFontFromSysFont flags.
inline constexpr std::uint32_t kFontCreateEmbedded = 1;  // the font is embedded in documents
inline constexpr std::uint32_t kFontCreateSubset = 2;    // only the glyphs used are embedded
// Colour space family of createColorSpace.
inline constexpr char kColorSpaceDeviceRGB[] = "DeviceRGB";

struct PDFEditWriteTable {
    static constexpr char kName[] = "PDFEditWrite";
    static constexpr Version kVersion = 0x00060000;

    // A new, empty text element; release it with releaseTextElement.
    TextElement (*createTextElement)();
    // Appends one text run: `length` bytes in the host encoding (copied; no terminating zero),
    // drawn in `font` with the graphic state (copied; gstateSize is its sizeof), the text
    // state (null: the host's default), the text matrix (font size included) and the stroke
    // matrix (null: none). Raises kBadParameter, kBadRecordSize.
    void (*addTextRun)(TextElement element, const char* bytes, std::size_t length, Font font,
                       const GraphicState* gstate, std::size_t gstateSize, const TextState* textState,
                       const FixedMatrix* textMatrix, const FixedMatrix* strokeMatrix);
    // Replaces the text matrix of a run (from 0); raises kBadParameter for a missing run.
    void (*setTextRunMatrix)(TextElement element, std::int32_t runIndex, const FixedMatrix* matrix);
    // Inserts an element into a content at a position (an element index, or kInsertAfterLast);
    // the content keeps its own reference. Raises kBadParameter.
    void (*insertElement)(PageContent content, std::int32_t position, TextElement element);
    // Releases the caller's reference to a text element; null is ignored.
    void (*releaseTextElement)(TextElement element);

    // A colour space of the family named by the atom (kColorSpaceDeviceRGB); raises kUnknownColorSpace.
    ColorSpace (*createColorSpace)(Atom family);
    // Releases a colour space; null is ignored.
    void (*releaseColorSpace)(ColorSpace colorSpace);

    // A font object for a system font with kFontCreate* flags; one object serves every
    // document it is used in. Raises kFontCreate.
    Font (*createFontFromSysFont)(SysFont sysFont, std::uint32_t flags);
    // Writes the font (a subset of the glyphs that document uses, when created with
    // kFontCreateSubset) into the low-level document now. Raises kFontEmbed.
    void (*embedFontNow)(Font font, CosDocument document);
    // Releases a font object; null is ignored.
    void (*releaseFont)(Font font);
};

}  // namespace hostsdk
