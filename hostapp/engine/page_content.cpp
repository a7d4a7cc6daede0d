#include "engine/page_content.h"

#include <map>

#include "engine/document.h"
#include "engine/engine_error.h"
#include "engine/page_drawing.h"

namespace hostapp::engine {

const std::shared_ptr<TextElement>& PageContent::element(std::size_t index) const {
    if (index >= elements_.size()) {
        throw EngineError(EngineErrorCode::InvalidArgument, "要素の番号が範囲外です: " + std::to_string(index));
    }
    return elements_[index];
}

void PageContent::insert(std::shared_ptr<TextElement> element, long long position) {
    if (!element || position < 0) {
        throw EngineError(EngineErrorCode::InvalidArgument, "要素を挿入できません");
    }
    auto at = static_cast<unsigned long long>(position) >= elements_.size()
                  ? elements_.end()
                  : elements_.begin() + static_cast<std::ptrdiff_t>(position);
    elements_.insert(at, std::move(element));
}

void PageContent::writeBack() {
    if (elements_.empty()) {
        return;
    }
    QPDFPageObjectHelper page = page_.object();
    Document& document = page_.document();
    QPDF& pdf = document.pdf();
    translateErrors(EngineErrorCode::Internal, "ページに書き込めません", [&] {
        std::map<const Font*, std::string> fontNames;
        std::string operators;
        for (const std::shared_ptr<TextElement>& element : elements_) {
            const std::shared_ptr<Font>& font = element->font();
            auto [named, added] = fontNames.try_emplace(font.get());
            if (added) {
                named->second = addFontResource(page, font->resourceFor(pdf));
                // The font keeps per-document state until this reading state of the document goes.
                document.onRelease(font.get(), [font](QPDF& released) { font->forget(released); });
            }
            font->noteUsed(pdf, element->glyphs());
            operators += element->operators(named->second);
        }
        const TextReachInput text{&document.fontReaches(), document.highestFileObjectId()};
        PageContentScan scanned =
            document.contentScans().scanOf(pdf, page, page_.index(), document.contentVersion(), text);
        document.keepContentTextReach(page_.index(), std::move(scanned.textReach));
        drawAboveContent(pdf, page, operators, document.stampStreams(), contentEndOf(page, scanned.scan));
    });
    // The page's dictionary is the one object of the file that changed: its contents and its
    // resources (copied onto it) are direct parts of it; streams and fonts are new objects.
    document.noteChanged(page.getObjectHandle());
    elements_.clear();
}

}  // namespace hostapp::engine
