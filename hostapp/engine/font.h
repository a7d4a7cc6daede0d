#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include "engine/system_font.h"

// One loaded font program and the Type0 fonts it becomes in the documents that use it.
namespace hostapp::engine {

// One glyph of a shaped line of text.
struct ShapedGlyph {
    // The two-byte code written in the text string: the glyph id for TrueType outlines, the
    // original CID for CID-keyed CFF outlines. 0 for a character the font has no glyph for.
    std::uint32_t code = 0;
    // The advance in 1/1000 em, exactly the /W width written for that code.
    double advance = 0;
    // The characters this glyph stands for (several for a ligature, none for the second glyph of a
    // character drawn with two glyphs); they make the ToUnicode entry of the code.
    std::u32string text;
};

// A font program loaded once and shared by every document of a run. Each document gets its own
// Type0 font dictionary (Identity-H) and, on embedSubset, its own subset holding the codes that
// document used. Not safe for concurrent use from several threads.
class Font {
public:
    enum class Outlines { TrueType, CidKeyedCff, NameKeyedCff };

    // Loads the face of the file the system font names. Raises EngineError (FontFailure) when the
    // file cannot be read, is not an sfnt with TrueType or CFF outlines, or is a variable font.
    static std::shared_ptr<Font> load(const SystemFont& font);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Maps one line of text to glyphs with the font's substitutions (ligatures and the like);
    // positions come from the horizontal advances alone, so they match the widths in /W.
    std::vector<ShapedGlyph> shape(std::u32string_view text) const;

    // Typographic ascent and descent per 1000 em (descent negative).
    double ascent() const { return ascent_; }
    double descent() const { return descent_; }
    const std::string& postScriptName() const { return postScriptName_; }
    Outlines outlines() const { return outlines_; }

    // The Type0 font dictionary (an indirect object of `doc`) for that document, made on first use.
    // It is a valid, not embedded font at any time; widths and ToUnicode follow noteUsed.
    QPDFObjectHandle resourceFor(QPDF& doc);
    // Remembers the codes (and their text) that the document's content uses.
    void noteUsed(QPDF& doc, const std::vector<ShapedGlyph>& glyphs);
    // Writes the subset of the codes used in that document into the font dictionary, under a
    // subset tag ("ABCDEF+Name"). Calling it again after more codes were used replaces the subset.
    void embedSubset(QPDF& doc);
    // The document is closing: drops everything kept for it.
    void forget(QPDF& doc);

private:
    struct Program;
    struct DocumentFont;
    struct DocumentKey {
        const QPDF* address;
        unsigned long long uniqueId;
        auto operator<=>(const DocumentKey&) const = default;
    };

    Font(const SystemFont& font);

    std::uint32_t codeForGlyph(std::uint32_t glyph) const;
    // The glyph a code of the text string selects, or nothing for a code the font does not have.
    std::optional<std::uint32_t> glyphForCode(std::uint32_t code) const;
    double advanceOf(std::uint32_t glyph) const;
    DocumentFont& documentFont(QPDF& doc);
    void fillFontDictionary(DocumentFont& state);
    void updateWidthsAndText(DocumentFont& state);
    std::string subsetProgram(const DocumentFont& state) const;

    std::unique_ptr<Program> program_;
    Outlines outlines_ = Outlines::TrueType;
    std::string postScriptName_;
    double ascent_ = 0;
    double descent_ = 0;
    double capHeight_ = 0;
    double italicAngle_ = 0;
    bool fixedPitch_ = false;
    std::array<double, 4> bbox_{};
    std::string registry_ = "Adobe";
    std::string ordering_ = "Identity";
    int supplement_ = 0;
    unsigned glyphCount_ = 0;
    std::vector<std::uint16_t> glyphToCid_;  // CID-keyed CFF: the CID of every glyph
    std::vector<std::uint32_t> cidToGlyph_;  // and back (glyphCount_ where no glyph has the CID)
    std::map<DocumentKey, std::unique_ptr<DocumentFont>> documents_;
};

}  // namespace hostapp::engine
