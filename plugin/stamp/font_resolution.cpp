#include "stamp/font_resolution.h"

#include <utility>

#include "host/host_tables.h"
#include "hostsdk/host_error.h"
#include "hostsdk/pdf_edit_write.h"

namespace quillmark::stamp {

using namespace quillmark::host;

namespace {

struct FontSearch {
    hostsdk::Atom wanted = hostsdk::kNoAtom;
    hostsdk::Font result = nullptr;
};

// Called by the host once per system font until it returns false. No exception may leave it.
hostsdk::HostBool matchSystemFont(hostsdk::SysFont sysFont, void* clientData) {
    auto& search = *static_cast<FontSearch*>(clientData);
    const HostTables& host = hostTables();
    try {
        if (host.pdSysFont->fontName(sysFont) != search.wanted) {
            return hostsdk::kTrue;
        }
        search.result = host.pdfEditWrite->createFontFromSysFont(
            sysFont, hostsdk::kFontCreateEmbedded | hostsdk::kFontCreateSubset);
    } catch (...) {
        search.result = nullptr;
    }
    return hostsdk::kFalse;
}

}  // namespace

hostsdk::Font createPDEFont(const std::string& fontName) {
    const HostTables& host = hostTables();
    FontSearch search;
    hostsdk::Callback callback = nullptr;
    try {
        search.wanted = host.core->atomFromString(fontName.c_str());
        callback = host.core->createCallback(host.extensionId, hostsdk::toAnyProc(&matchSystemFont));
        host.pdSysFont->enumerate(callback, &search);
    } catch (const hostsdk::HostError&) {
        // No font; the run tells the user to choose another one.
        host.pdfEditWrite->releaseFont(std::exchange(search.result, nullptr));
    }
    host.core->destroyCallback(callback);
    return search.result;
}

}  // namespace quillmark::stamp
