#pragma once

#include <string>

#include "hostsdk/host_error.h"
#include "hostsdk/tables.h"
#include "tables/host.h"

// The host's tables as a plug-in reaches them: Core from the setup record, the others requested
// by name through Core.
namespace hostapp::tables::testing {

struct PluginView {
    const hostsdk::CoreTable* core;
    const hostsdk::PDModelTable* model;
    const hostsdk::PDFEditWriteTable* editWrite;
    const hostsdk::PDFEditReadTable* editRead;
    const hostsdk::PDSysFontTable* sysFont;
    const hostsdk::PagePDEContentTable* content;
    const hostsdk::AcroViewTable* view;
    const hostsdk::ASExtraTable* extra;
    const hostsdk::AcroSupportTable* support;

    // Requests every table at the version a plug-in asks for; a table refused is null.
    static PluginView request();

    hostsdk::Atom atom(const char* text) const { return core->atomFromString(text); }
    // A path made from a UTF-8 path of the system (converted to the host encoding).
    hostsdk::Path path(const std::string& utf8Path) const;
    hostsdk::Document open(const std::string& utf8Path) const;
    // The text of a host text object as UTF-8; destroys the object and frees the copy.
    std::string takeText(hostsdk::Text text) const;
};

// A distinct extension id for tests.
hostsdk::ExtensionId testExtension();

// The code of the HostError that `action` raises, or 0 when it raises none.
template <typename Action>
hostsdk::ErrorCode hostErrorOf(Action&& action) {
    try {
        action();
    } catch (const hostsdk::HostError& error) {
        return error.code();
    }
    return hostsdk::errors::kNone;
}

std::string cp932(const std::string& utf8);

// A PDF of one A4 page with a line of text.
void writeOnePagePdf(const std::string& path);

}  // namespace hostapp::tables::testing
