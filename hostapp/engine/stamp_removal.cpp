#include "engine/stamp_removal.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <qpdf/BufferInputSource.hh>
#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Discard.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QPDFTokenizer.hh>

#include "engine/document.h"
#include "engine/engine_error.h"
#include "engine/file_source.h"
#include "engine/page.h"
#include "engine/page_tree_depth.h"
#include "engine/stamp_mark.h"

namespace hostapp::engine {

namespace {

// Resource categories whose names a content stream uses as operands.
const char* const kResourceCategories[] = {"/Font",    "/XObject", "/ExtGState", "/ColorSpace",
                                           "/Pattern", "/Shading", "/Properties"};

std::string decodedBytes(QPDFObjectHandle stream) {
    try {
        std::shared_ptr<Buffer> data = stream.getStreamData(qpdf_dl_generalized);
        return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    } catch (...) {
        return {};  // a stream that cannot be decoded is never taken for one of ours
    }
}

// The stream in front of a stamp: marked, and holding nothing but q operators.
bool isOwnSavingStream(QPDFObjectHandle stream) {
    if (!hasStampMarkKey(stream)) {
        return false;
    }
    const std::string bytes = decodedBytes(stream);
    for (char c : bytes) {
        if (c != 'q' && c != ' ' && c != '\n' && c != '\r' && c != '\t') {
            return false;
        }
    }
    return bytes.find('q') != std::string::npos;
}

// The names a stamp stream uses as operands (those inside its inline property dictionaries are
// keys and values, not resources), read from its marked drawing on: what comes before it only
// closes what the page left open and restores states.
std::set<std::string> namesOfStamp(const std::string& bytes, std::size_t markAt) {
    std::set<std::string> names;
    int dictionaryDepth = 0;
    QPDFTokenizer tokenizer;
    auto input = std::make_shared<BufferInputSource>("stamp", bytes.substr(markAt));
    for (;;) {
        QPDFTokenizer::Token token = tokenizer.readToken(input, "stamp", true);
        if (token.getType() == QPDFTokenizer::tt_eof || token.getType() == QPDFTokenizer::tt_bad) {
            break;
        }
        if (token.getType() == QPDFTokenizer::tt_dict_open) {
            ++dictionaryDepth;
        } else if (token.getType() == QPDFTokenizer::tt_dict_close) {
            --dictionaryDepth;
        } else if (token.getType() == QPDFTokenizer::tt_name && dictionaryDepth == 0) {
            names.insert(token.getValue());
        }
    }
    return names;
}

// Collects every name the page's remaining content mentions.
class NameCollector : public QPDFObjectHandle::TokenFilter {
public:
    void handleToken(const QPDFTokenizer::Token& token) override {
        if (token.getType() == QPDFTokenizer::tt_name) {
            names.insert(token.getValue());
        }
    }
    std::set<std::string> names;
};

std::set<std::string> namesOfContent(QPDFPageObjectHelper page) {
    NameCollector collector;
    Pl_Discard discard;
    try {
        page.filterContents(&collector, &discard);
    } catch (...) {
        // What was read is what viewers use as well.
    }
    return collector.names;
}

std::vector<QPDFObjectHandle> contentStreamsOf(QPDFObjectHandle pageObject) {
    QPDFObjectHandle contents = pageObject.getKey("/Contents");
    if (contents.isStream()) {
        return {contents};
    }
    return contents.isArray() ? contents.getArrayAsVector() : std::vector<QPDFObjectHandle>{};
}

void setContentStreams(QPDFObjectHandle pageObject, const std::vector<QPDFObjectHandle>& streams) {
    if (streams.empty()) {
        pageObject.removeKey("/Contents");
    } else if (streams.size() == 1) {
        pageObject.replaceKey("/Contents", streams.front());
    } else {
        pageObject.replaceKey("/Contents", QPDFObjectHandle::newArray(streams));
    }
}

// Two objects hold the same: the same indirect object, or equal contents (dictionaries and arrays
// compared item by item, a few levels deep).
bool sameValue(QPDFObjectHandle a, QPDFObjectHandle b, int depth = 0) {
    if (a.isIndirect() && b.isIndirect() && a.getObjGen() == b.getObjGen()) {
        return true;
    }
    if (depth > 3 || a.isStream() || b.isStream()) {
        return false;
    }
    if (a.isDictionary() && b.isDictionary()) {
        std::set<std::string> keys = a.getKeys();
        if (keys != b.getKeys()) {
            return false;
        }
        for (const std::string& key : keys) {
            if (!sameValue(a.getKey(key), b.getKey(key), depth + 1)) {
                return false;
            }
        }
        return true;
    }
    if (a.isArray() && b.isArray()) {
        if (a.getArrayNItems() != b.getArrayNItems()) {
            return false;
        }
        for (int i = 0; i < a.getArrayNItems(); ++i) {
            if (!sameValue(a.getArrayItem(i), b.getArrayItem(i), depth + 1)) {
                return false;
            }
        }
        return true;
    }
    return !a.isIndirect() && !b.isIndirect() && a.unparse() == b.unparse();
}

// The resources the page would inherit from the page tree without its own.
QPDFObjectHandle inheritedResources(QPDFObjectHandle pageObject) {
    std::set<QPDFObjGen> seen;
    for (QPDFObjectHandle node = pageObject.getKey("/Parent"); node.isDictionary(); node = node.getKey("/Parent")) {
        if (!seen.insert(node.getObjGen()).second) {
            break;
        }
        if (node.hasKey("/Resources")) {
            return node.getKey("/Resources");
        }
    }
    return QPDFObjectHandle::newNull();
}

// Drops from the page's own resources the names the stamps used that nothing else on the page
// uses. Resources shared with other pages (indirect) are left alone.
void dropUnusedNames(QPDFPageObjectHelper page, const std::set<std::string>& stampNames) {
    QPDFObjectHandle pageObject = page.getObjectHandle();
    QPDFObjectHandle resources = pageObject.getKey("/Resources");
    if (!resources.isDictionary() || resources.isIndirect()) {
        return;
    }
    const std::set<std::string> stillUsed = namesOfContent(page);
    for (const char* category : kResourceCategories) {
        QPDFObjectHandle named = resources.getKey(category);
        if (!named.isDictionary() || named.isIndirect()) {
            continue;
        }
        for (const std::string& name : stampNames) {
            if (named.hasKey(name) && !stillUsed.contains(name)) {
                named.removeKey(name);
            }
        }
        if (named.getKeys().empty()) {
            resources.removeKey(category);
        }
    }
    // Stamping copied inherited resources onto the page; once they are the same again, the page
    // inherits them as before.
    QPDFObjectHandle inherited = inheritedResources(pageObject);
    if ((inherited.isDictionary() && sameValue(resources, inherited)) ||
        (!inherited.isDictionary() && resources.getKeys().empty())) {
        pageObject.removeKey("/Resources");
    }
}

}  // namespace

int removeOwnStamps(QPDFPageObjectHelper page) {
    QPDFObjectHandle pageObject = page.getObjectHandle();
    const std::vector<QPDFObjectHandle> streams = contentStreamsOf(pageObject);
    std::vector<bool> removed(streams.size(), false);
    std::set<std::string> stampNames;
    int stamps = 0;
    for (std::size_t i = 0; i < streams.size(); ++i) {
        if (!hasStampMarkKey(streams[i])) {
            continue;
        }
        const std::string bytes = decodedBytes(streams[i]);
        const std::size_t markAt = bytes.find(kStampMarkedContentBegin);
        if (markAt != std::string::npos) {
            removed[i] = true;
            ++stamps;
            stampNames.merge(namesOfStamp(bytes, markAt));
        }
    }
    if (stamps == 0) {
        return 0;
    }
    // Each stamp put one saving stream in front of the page's content: as many go as stamps went.
    int savingStreams = 0;
    for (std::size_t i = 0; i < streams.size() && savingStreams < stamps; ++i) {
        if (!removed[i] && isOwnSavingStream(streams[i])) {
            removed[i] = true;
            ++savingStreams;
        }
    }
    std::vector<QPDFObjectHandle> kept;
    for (std::size_t i = 0; i < streams.size(); ++i) {
        if (!removed[i]) {
            kept.push_back(streams[i]);
        }
    }
    setContentStreams(pageObject, kept);
    dropUnusedNames(page, stampNames);
    return stamps;
}

StampRemoval removeOwnStamps(Document& document) {
    StampRemoval removal;
    const int count = document.pageCount();
    for (int index = 0; index < count; ++index) {
        Page page = document.page(index);
        const int stamps = translateErrors(EngineErrorCode::DamagedFile, document.path(),
                                           [&] { return removeOwnStamps(page.object()); });
        if (stamps > 0) {
            removal.stamps += stamps;
            ++removal.pages;
        }
    }
    if (removal.stamps > 0) {
        document.markModified();
    }
    return removal;
}

std::string fileWithoutOwnStamps(const std::string& utf8Path) {
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processInputSource(std::make_shared<FileSource>(utf8Path));
        requireWalkablePageTree(pdf);
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
            removeOwnStamps(page);
        }
        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        writer.write();
        std::unique_ptr<Buffer> written(writer.getBuffer());
        return std::string(reinterpret_cast<const char*>(written->getBuffer()), written->getSize());
    } catch (...) {
        return {};
    }
}

}  // namespace hostapp::engine
