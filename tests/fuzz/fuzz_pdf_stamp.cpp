// Opening and stamping a PDF through the host's engine, as a numbering run does: any bytes either
// open and take a stamp on their first pages and save, or fail with an EngineError. Nothing else
// may escape, and nothing may crash or hang.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/document.h"
#include "engine/engine_error.h"
#include "engine/font.h"
#include "engine/page.h"
#include "engine/page_content.h"
#include "engine/page_labels.h"
#include "engine/page_text_boxes.h"
#include "engine/stamp_removal.h"
#include "engine/system_font.h"
#include "engine/text_element.h"
#include "engine/visible_box.h"
#include "fuzz_input.h"

namespace {

using namespace hostapp::engine;

// A folder of the run's own, removed at exit.
class Scratch {
public:
    Scratch() {
        char pattern[] = "/tmp/quillmark-fuzz-XXXXXX";
        folder_ = ::mkdtemp(pattern) != nullptr ? pattern : "/tmp";
    }
    ~Scratch() {
        std::remove(file("in.pdf").c_str());
        std::remove(file("out.pdf").c_str());
        ::rmdir(folder_.c_str());
    }
    std::string file(const char* name) const { return folder_ + "/" + name; }

private:
    std::string folder_;
};

const std::shared_ptr<Font>& stampFont() {
    static const std::shared_ptr<Font> font = [] {
        const SystemFont* found = findSystemFont("IPAexGothic");
        if (found == nullptr && !systemFonts().empty()) found = &systemFonts().front();
        quillmark::fuzz::require(found != nullptr);
        return Font::load(*found);
    }();
    return font;
}

void stamp(const std::string& in, const std::string& out) {
    std::unique_ptr<Document> document = Document::open(in);
    const int pages = std::min(document->pageCount(), 3);
    const PageTextBoxes text = PageTextBoxes::fromFile(in);
    for (int i = 0; i < pages; ++i) {
        Page page = document->page(i);
        const Rect box = page.mediaBox();
        PageContent content(page);
        content.insert(std::make_shared<TextElement>("- 1 / 3 -", stampFont(), GraphicState{},
                                                     Matrix{12, 0, 0, 12, box.left + 10, box.bottom + 10}));
        content.writeBack();
        // What the host does around a stamp: look for text under it, label the page.
        text.coversText(i, box, visibleBox(page), page.rotation());
    }
    writePageLabels(*document, labelsFollowingStamps(currentPageLabels(*document), {{0, "- 1 / 3 -"}}));
    stampFont()->embedSubset(document->pdf());
    document->saveCopy(out);
    // And takes its stamps out again.
    removeOwnStamps(*document);
    document->saveCopy(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Scratch scratch;
    const std::string in = scratch.file("in.pdf");
    if (std::FILE* file = std::fopen(in.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    try {
        stamp(in, scratch.file("out.pdf"));
    } catch (const EngineError&) {
        // Refused or damaged input: the engine's one way to fail.
    }
    return 0;
}
