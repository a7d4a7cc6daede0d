// The PDSysFont table: the system fonts as the host lists them.
#include <cstring>

#include "tables/host.h"
#include "tables/host_call.h"
#include "tables/host_tables.h"
#include "win/sys/cp932.h"

namespace hostapp::tables {

namespace {

using hostsdk::HostError;
namespace errors = hostsdk::errors;

// The callback handle must be a registered one. Fonts are offered in the host's order; a callback
// answering kFalse stops the walk, and any other answer continues.
void enumerate(hostsdk::Callback enumProc, void* clientData) {
    raising([&] {
        Host& host = Host::requireCurrent();
        host.injection().enter("enumerate");
        auto proc = hostsdk::fromAnyProc<hostsdk::SysFontEnumProc>(host.objects().callbacks.require(enumProc).proc);
        for (const auto& font : host.systemFonts().all()) {
            if (proc(toHandle<hostsdk::SysFont>(font.get()), clientData) == hostsdk::kFalse) {
                break;
            }
        }
    });
}

// Engine names are UTF-8, but plug-ins are given atoms of their CP932 form.
hostsdk::Atom nameAtom(Host& host, const std::string& utf8Name) {
    return host.atoms().intern(win::sys::utf8ToCp932(utf8Name));
}

hostsdk::Atom fontName(hostsdk::SysFont font) {
    return raising([&] {
        Host& host = Host::requireCurrent();
        host.injection().enter("fontName");
        return nameAtom(host, host.systemFonts().require(font).font->fontName);
    });
}

// The font is checked and counted before the record arguments are validated.
void attributes(hostsdk::SysFont font, hostsdk::SysFontAttributes* record, std::size_t recordSize) {
    raising([&] {
        Host& host = Host::requireCurrent();
        host.injection().enter("attributes");
        const engine::SystemFont& described = *host.systemFonts().require(font).font;
        if (record == nullptr) {
            throw HostError(errors::kBadParameter);
        }
        // A larger record is accepted, but only sizeof(SysFontAttributes) bytes are written,
        // leaving the caller's extra bytes as they were.
        if (recordSize < sizeof(hostsdk::SysFontAttributes)) {
            throw HostError(errors::kBadRecordSize);
        }
        // Zero-initialised, so every field other than the two names reaches the caller as zero.
        hostsdk::SysFontAttributes filled{};
        filled.fontName = nameAtom(host, described.fontName);
        filled.platformName = nameAtom(host, described.platformName);
        std::memcpy(record, &filled, sizeof filled);
    });
}

const hostsdk::PDSysFontTable kPDSysFont = {
    .enumerate = enumerate,
    .fontName = fontName,
    .attributes = attributes,
};

}  // namespace

const hostsdk::PDSysFontTable& pdSysFontTable() {
    return kPDSysFont;
}

}  // namespace hostapp::tables
