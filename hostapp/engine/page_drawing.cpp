#include "engine/page_drawing.h"

#include <optional>

#include <qpdf/Pl_Discard.hh>

#include "engine/content_closure.h"
#include "engine/content_depth.h"
#include "engine/content_scan.h"
#include "engine/stamp_mark.h"

namespace hostapp::engine {

namespace {

std::string repeated(const char* line, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) {
        result += line;
    }
    return result;
}

// The dictionary under `key` of `parent`, made a direct dictionary of `parent` alone: an indirect
// one may be shared with other pages, so it is copied before anything is added to it.
QPDFObjectHandle ownDictionary(QPDFObjectHandle parent, const std::string& key) {
    QPDFObjectHandle dictionary = parent.getKey(key);
    if (!dictionary.isDictionary()) {
        dictionary = QPDFObjectHandle::newDictionary();
        parent.replaceKey(key, dictionary);
    } else if (dictionary.isIndirect()) {
        dictionary = dictionary.shallowCopy();
        parent.replaceKey(key, dictionary);
    }
    return dictionary;
}

// Hands every token to both measurements, so the content is read once.
class DepthAndClosureFilter : public QPDFObjectHandle::TokenFilter {
public:
    void handleToken(const QPDFTokenizer::Token& token) override {
        depth.handleToken(token);
        closure.handleToken(token);
    }

    ContentDepthFilter depth;
    ContentClosureFilter closure;
};

// How deep the content nests and what it leaves open, read by the tokenizer.
ContentEnd tokenizedContentEnd(QPDFPageObjectHelper page) {
    DepthAndClosureFilter measured;
    Pl_Discard discard;
    try {
        page.filterContents(&measured, &discard);
    } catch (...) {
        // What was read before the damage is what viewers draw as well.
    }
    return {measured.depth.depth(), measured.closure.closing()};
}

}  // namespace

ContentEnd contentEndOf(QPDFPageObjectHelper page) {
    // Most content ends with nothing open: a byte scan tells it without building tokens.
    return contentEndOf(page, scanContent(page));
}

ContentEnd contentEndOf(QPDFPageObjectHelper page, const std::optional<ContentScan>& scan) {
    if (scan) {
        return {scan->depth, scan->closing()};
    }
    return tokenizedContentEnd(page);
}

void drawAboveContent(QPDF& pdf, QPDFPageObjectHelper page, const std::string& operators, StampStreams& streams) {
    drawAboveContent(pdf, page, operators, streams, contentEndOf(page));
}

void drawAboveContent(QPDF& pdf, QPDFPageObjectHelper page, const std::string& operators, StampStreams& streams,
                      const ContentEnd& end) {
    // Whatever the content left open is closed first, or it would swallow the new drawing.
    std::string after = end.closing;
    after.reserve(after.size() + operators.size() + 64);
    after += repeated("Q\n", end.depth.restores());
    after += kStampMarkedContentBegin;
    after += "q\n";
    after += operators;
    after += "Q\nEMC\n";
    page.addPageContents(streams.shared(pdf, repeated("q\n", end.depth.saves())), true);
    page.addPageContents(streams.drawing(pdf, after), false);
}

void drawAboveContent(QPDF& pdf, QPDFPageObjectHelper page, const std::string& operators) {
    StampStreams streams;
    drawAboveContent(pdf, page, operators, streams);
}

std::string addFontResource(QPDFPageObjectHelper page, QPDFObjectHandle font) {
    // getAttribute copies inherited or indirect resources onto this page.
    QPDFObjectHandle resources = page.getAttribute("/Resources", true);
    if (!resources.isDictionary()) {
        resources = QPDFObjectHandle::newDictionary();
        page.getObjectHandle().replaceKey("/Resources", resources);
    }
    QPDFObjectHandle fonts = ownDictionary(resources, "/Font");
    for (const auto& [name, listed] : fonts.ditems()) {
        if (listed.isIndirect() && listed.getObjGen() == font.getObjGen()) {
            return name;
        }
    }
    int suffix = 1;
    std::string name = resources.getUniqueResourceName("/F", suffix);
    fonts.replaceKey(name, font);
    return name;
}

}  // namespace hostapp::engine
