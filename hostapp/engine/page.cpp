/*
 * Page reads geometry from the page tree through the library. Every access first checks that the
 * document is open and that its generation still matches the one captured at construction. Library
 * errors surface as DamagedFile.
 */
#include "engine/page.h"

#include <algorithm>
#include <cmath>

#include "engine/document.h"
#include "engine/engine_error.h"

namespace hostapp::engine {

namespace {

// US Letter in points: 8.5 by 11 inches at 72 points per inch.
constexpr Rect kLetter{0, 0, 612, 792};

bool finite(const QPDFObjectHandle::Rectangle& r) {
    return std::isfinite(r.llx) && std::isfinite(r.lly) && std::isfinite(r.urx) && std::isfinite(r.ury);
}

}  // namespace

int normaliseRotation(long long degrees) {
    // -90 % 360 is -90, and adding 360 gives 270; 450 gives 90; 45 gives 0.
    long long turned = degrees % 360;
    if (turned < 0) {
        turned += 360;
    }
    return turned % 90 == 0 ? static_cast<int>(turned) : 0;
}

Page::Page(Document& document, int index, QPDFObjectHandle object)
    : document_(&document), index_(index), object_(std::move(object)), generation_(document.generation()) {}

void Page::requireCurrent() const {
    // A save in place or a close changes the generation, so any old handle raises here.
    if (!document_->isOpen() || document_->generation() != generation_) {
        throw EngineError(EngineErrorCode::DocumentClosed,
                          "ページはもう使えません (文書が保存または閉じられました): " + std::to_string(index_ + 1));
    }
}

QPDFPageObjectHelper Page::object() const {
    requireCurrent();
    return QPDFPageObjectHelper(object_);
}

Rect Page::mediaBox() const {
    QPDFPageObjectHelper page = object();
    return translateErrors(EngineErrorCode::DamagedFile, document_->path(), [&] {
        QPDFObjectHandle box = page.getAttribute("/MediaBox", false);
        if (!box.isRectangle()) {
            return kLetter;
        }
        QPDFObjectHandle::Rectangle r = box.getArrayAsRectangle();
        // A box of zero width or height is unusable and falls back to Letter.
        if (!finite(r) || r.llx == r.urx || r.lly == r.ury) {
            return kLetter;
        }
        // Swapped corners are put in order, so [612 792 0 0] becomes {0, 0, 612, 792}.
        return Rect{std::min(r.llx, r.urx), std::min(r.lly, r.ury), std::max(r.llx, r.urx), std::max(r.lly, r.ury)};
    });
}

int Page::rotation() const {
    QPDFPageObjectHelper page = object();
    return translateErrors(EngineErrorCode::DamagedFile, document_->path(), [&] {
        QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
        if (rotate.isInteger()) {
            return normaliseRotation(rotate.getIntValue());
        }
        if (rotate.isReal()) {
            double value = rotate.getNumericValue();
            // Only whole values are accepted, and the 1e9 bound keeps the cast to long long in
            // range. So 90.0 gives 90, while 90.5 gives 0.
            if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e9) {
                return normaliseRotation(static_cast<long long>(value));
            }
        }
        return 0;
    });
}

}  // namespace hostapp::engine
