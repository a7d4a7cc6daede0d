#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/font.h"
#include "engine/geometry.h"
#include "engine/graphic_state.h"

namespace hostapp::engine {

// One run of text: the code page 932 bytes it was given, drawn in one font with one graphics state
// and a text matrix that carries the size (the font is set at size 1).
class TextElement {
public:
    // Raises InvalidArgument for a missing font or a matrix that is not finite, FontFailure when the
    // font cannot shape the text. Bytes that are not valid code page 932 become the default character.
    TextElement(std::string bytes, std::shared_ptr<Font> font, GraphicState state, const Matrix& matrix);

    const std::string& bytes() const { return bytes_; }
    const std::u32string& text() const { return text_; }
    const std::shared_ptr<Font>& font() const { return font_; }
    const GraphicState& graphicState() const { return state_; }
    const std::vector<ShapedGlyph>& glyphs() const { return glyphs_; }

    const Matrix& matrix() const { return matrix_; }
    void setMatrix(const Matrix& matrix);

    // The box in page space that the text covers from its font's descent to its ascent along its
    // advances, through the matrix (all four corners taken, so rotation and mirroring are covered).
    Rect boundingBox() const;

    // The content operators that draw the element with the font under `fontName` ("/F2").
    std::string operators(const std::string& fontName) const;

private:
    std::string bytes_;
    std::u32string text_;
    std::shared_ptr<Font> font_;
    GraphicState state_;
    Matrix matrix_;
    std::vector<ShapedGlyph> glyphs_;
};

// Code page 932 bytes as Unicode code points.
std::u32string cp932ToUtf32(std::string_view bytes);

}  // namespace hostapp::engine
