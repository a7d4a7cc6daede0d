/*
 * Paints the colour swatch button. It fills the button with the stored colour and draws a focus
 * rectangle inset by four pixels. It then draws a flat double frame when the button is pressed, or
 * two raised edges otherwise.
 */
#include "dialogs/color_button.h"

#include "resources/resource_ids.h"

namespace quillmark::dialogs {

using namespace quillmark::resources;

namespace {

using win::ui::Rgb;

constexpr Rgb kPressedInnerFrame{153, 204, 204};

// Keeps only the low byte, so a component of 256 draws as 0 and -1 draws as 255.
std::uint8_t low8(std::int32_t component) { return static_cast<std::uint8_t>(component & 0xFF); }

}  // namespace

void CColorButton::DrawItem(const win::ui::DrawItemRequest& request) {
    // Requests for other controls or control kinds, or requests without a canvas, are left
    // undrawn.
    if (request.kind != win::ui::ControlKind::PushButton || request.controlId != kIdcColorButton ||
        request.canvas == nullptr) {
        return;
    }
    win::ui::Canvas& canvas = *request.canvas;
    const win::ui::PixelRect& item = request.rect;
    canvas.fillRect(item, Rgb{low8(red), low8(green), low8(blue)});
    if (request.state & win::ui::kDrawFocus) {
        canvas.drawFocusRect(item.deflated(4));
    }
    if (request.state & win::ui::kDrawSelected) {
        canvas.frameRect(item, win::ui::kBlack);
        canvas.frameRect(item.deflated(1), kPressedInnerFrame);
    } else {
        canvas.drawEdge(item, win::ui::kWhite, win::ui::kBlack);
        canvas.drawEdge(item.deflated(1), win::ui::kWhite, win::ui::kBlack);
    }
}

}  // namespace quillmark::dialogs
