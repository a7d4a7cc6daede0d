// The ASExtra table: host text objects and the names of paths.
#include <cstring>

#include "tables/host.h"
#include "tables/host_call.h"
#include "tables/host_paths.h"
#include "tables/host_tables.h"
#include "win/sys/cp932.h"

namespace hostapp::tables {

namespace {

using hostsdk::HostError;
namespace errors = hostsdk::errors;

// Windows code page numbers; setTextFromBytes accepts only these two encodings.
constexpr hostsdk::TextEncoding kCodePage932 = 932;
constexpr hostsdk::TextEncoding kCodePageUtf8 = 65001;

// The text moves into the host's text table, and the handle stays valid until destroyText or a
// call that takes the text over.
hostsdk::Text newText(Host& host, std::u16string text) {
    return toHandle<hostsdk::Text>(host.objects().texts.make(HostText{std::move(text)}));
}

hostsdk::Text createText() {
    return raising([&] {
        Host& host = Host::requireCurrent();
        host.injection().enter("createText");
        return newText(host, {});
    });
}

// Always CP932, the encoding that fileNameOfPath and displayPath assume for the text of paths.
hostsdk::TextEncoding hostEncoding() {
    return kCodePage932;
}

void setTextFromBytes(hostsdk::Text text, const char* bytes, hostsdk::TextEncoding encoding) {
    raising([&] {
        Host& host = Host::requireCurrent();
        host.injection().enter("setTextFromBytes");
        // The text handle is checked before the bytes. Any encoding other than the two known ones
        // is refused, and the text is left unchanged.
        HostText& held = host.objects().texts.require(text);
        if (bytes == nullptr) {
            throw HostError(errors::kBadParameter);
        }
        if (encoding == kCodePage932) {
            held.text = win::sys::cp932ToUtf16(bytes);
        } else if (encoding == kCodePageUtf8) {
            held.text = win::sys::utf8ToUtf16(bytes);
        } else {
            throw HostError(errors::kBadParameter);
        }
    });
}

// Copies the text with its terminator into memory from the host's allocator. For example, "ab"
// takes 3 char16_t, which is 6 bytes. c_str provides the terminating zero that the copy includes.
char16_t* textUtf16Copy(hostsdk::Text text) {
    return raising([&] {
        Host& host = Host::requireCurrent();
        host.injection().enter("textUtf16Copy");
        const std::u16string& unicode = host.objects().texts.require(text).text;
        std::size_t bytes = (unicode.size() + 1) * sizeof(char16_t);
        auto* copy = static_cast<char16_t*>(host.memory().allocate(bytes));
        std::memcpy(copy, unicode.c_str(), bytes);
        return copy;
    });
}

// An unknown handle raises nothing, because the call runs quietly.
void destroyText(hostsdk::Text text) {
    quietly([&] {
        Host& host = Host::requireCurrent();
        host.objects().texts.erase(host.objects().texts.find(text));
    });
}

// The file system is checked before the path, and a path the host does not hold is refused with
// kBadPath.
const HostPath& requirePath(Host& host, hostsdk::FileSystem fileSystem, hostsdk::Path path) {
    host.objects().requireFileSystem(fileSystem);
    HostPath* held = host.objects().paths.find(path);
    if (held == nullptr) {
        throw HostError(errors::kBadPath);
    }
    return *held;
}

// Only the last component of the path text goes into the new text object, converted from CP932.
hostsdk::Text fileNameOfPath(hostsdk::FileSystem fileSystem, hostsdk::Path path) {
    return raising([&] {
        Host& host = Host::requireCurrent();
        host.injection().enter("fileNameOfPath");
        return newText(host, win::sys::cp932ToUtf16(lastComponent(requirePath(host, fileSystem, path).text)));
    });
}

hostsdk::Text displayPath(hostsdk::FileSystem fileSystem, hostsdk::Path path) {
    return raising([&] {
        Host& host = Host::requireCurrent();
        host.injection().enter("displayPath");
        return newText(host, win::sys::cp932ToUtf16(requirePath(host, fileSystem, path).text));
    });
}

const hostsdk::ASExtraTable kASExtra = {
    .createText = createText,
    .hostEncoding = hostEncoding,
    .setTextFromBytes = setTextFromBytes,
    .textUtf16Copy = textUtf16Copy,
    .destroyText = destroyText,
    .fileNameOfPath = fileNameOfPath,
    .displayPath = displayPath,
};

}  // namespace

// Always the same static table, so every caller gets the same address.
const hostsdk::ASExtraTable& asExtraTable() {
    return kASExtra;
}

}  // namespace hostapp::tables
