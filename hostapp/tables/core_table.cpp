// The Core table: atoms, tables, callbacks, error texts, the alert, configuration values, host
// memory, file systems and path names.
#include <cstring>

#include "tables/error_texts.h"
#include "tables/host.h"
#include "tables/host_call.h"
#include "tables/host_paths.h"
#include "tables/host_tables.h"

namespace hostapp::tables {

namespace {

using hostsdk::HostError;
namespace errors = hostsdk::errors;

// The injection check runs before the null test, so a test can fail this call even with good
// input. A null text raises kBadParameter.
hostsdk::Atom atomFromString(const char* text) {
    return raising([&] {
        Host& host = Host::requireCurrent();
        host.injection().enter("atomFromString");
        if (text == nullptr) {
            throw HostError(errors::kBadParameter);
        }
        return host.atoms().intern(text);
    });
}

// Answers null for kNoAtom and for any atom not yet made, as AtomTable::text does.
const char* atomToString(hostsdk::Atom atom) {
    return quietly<const char*>(nullptr, [&] { return Host::requireCurrent().atoms().text(atom); });
}

// The table name arrives as an atom. An atom with no text answers null without asking the
// catalogue.
const void* requestTable(hostsdk::Atom name, hostsdk::Version version) {
    return quietly<const void*>(nullptr, [&]() -> const void* {
        Host& host = Host::requireCurrent();
        const char* text = host.atoms().text(name);
        return text == nullptr ? nullptr : host.catalogue().requestTable(text, version);
    });
}

// The callback keeps the extension that made it alongside its procedure. A null procedure raises
// kBadParameter before anything is registered.
hostsdk::Callback createCallback(hostsdk::ExtensionId extension, hostsdk::AnyProc proc) {
    return raising([&] {
        Host& host = Host::requireCurrent();
        host.injection().enter("createCallback");
        if (proc == nullptr) {
            throw HostError(errors::kBadParameter);
        }
        return toHandle<hostsdk::Callback>(host.objects().callbacks.make(HostCallback{extension, proc}));
    });
}

// Looks the handle up among the callbacks and erases whatever that lookup answers. Nothing is
// returned to the caller.
void destroyCallback(hostsdk::Callback callback) {
    quietly([&] {
        Host& host = Host::requireCurrent();
        host.objects().callbacks.erase(host.objects().callbacks.find(callback));
    });
}

// Hands back the caller's buffer. Null and zero-size buffers, and cutting the text to fit, are
// handled by writeErrorText.
char* errorText(hostsdk::ErrorCode code, char* buffer, std::size_t bufferSize) {
    return quietly<char*>(buffer, [&] { return writeErrorText(code, buffer, bufferSize); });
}

// A null text shows an empty alert rather than raising.
void alertNote(const char* text) {
    raising([&] {
        Host& host = Host::requireCurrent();
        host.injection().enter("alertNote");
        host.window().showAlert(text == nullptr ? std::string() : std::string(text));
    });
}

// Only the product key has a value: its text is compared with kConfigProduct, and the configured
// product name is answered. Every other key, and any atom without text, answers null. The pointer
// lasts while productName is left unchanged.
const void* configValue(hostsdk::Atom key) {
    return quietly<const void*>(nullptr, [&]() -> const void* {
        Host& host = Host::requireCurrent();
        const char* name = host.atoms().text(key);
        if (name != nullptr && std::strcmp(name, hostsdk::kConfigProduct) == 0) {
            return host.config().productName.c_str();
        }
        return nullptr;
    });
}

// Memory comes from the host's own allocator, after the injection check, so tests can make a
// chosen allocation fail.
void* memAlloc(std::size_t size) {
    return raising([&] {
        Host& host = Host::requireCurrent();
        host.injection().enter("memAlloc");
        return host.memory().allocate(size);
    });
}

void memFree(void* block) {
    quietly([&] { Host::requireCurrent().memory().free(block); });
}

// Answers the registries' file system without an injection check; any failure yields null.
hostsdk::FileSystem defaultFileSystem() {
    return quietly<hostsdk::FileSystem>(nullptr, [] {
        return toHandle<hostsdk::FileSystem>(Host::requireCurrent().objects().fileSystem());
    });
}

// Only zero-terminated strings are accepted, so the kind atom must name kPathKindCString. A bad
// kind, null data, an unknown base or a joined result that is empty all raise kBadPath, which is
// also the code passed to raising.
hostsdk::Path makePath(hostsdk::FileSystem fileSystem, hostsdk::Atom pathKind, const void* data,
                       hostsdk::Path relativeTo) {
    return raising([&] {
        Host& host = Host::requireCurrent();
        host.injection().enter("makePath");
        host.objects().requireFileSystem(fileSystem);
        const char* kind = host.atoms().text(pathKind);
        if (kind == nullptr || std::strcmp(kind, hostsdk::kPathKindCString) != 0 || data == nullptr) {
            throw HostError(errors::kBadPath);
        }
        // data is read up to its terminating zero.
        std::string text(static_cast<const char*>(data));
        if (relativeTo != nullptr) {
            HostPath* base = host.objects().paths.find(relativeTo);
            if (base == nullptr) {
                throw HostError(errors::kBadPath);
            }
            // The base path's text comes first and the new text is joined onto it.
            text = joinHostPath(base->text, text);
        }
        if (text.empty()) {
            throw HostError(errors::kBadPath);
        }
        return toHandle<hostsdk::Path>(host.objects().paths.make(HostPath{std::move(text)}));
    }, errors::kBadPath);
}

// The file system argument is ignored; only the path registry is consulted.
void releasePath(hostsdk::FileSystem, hostsdk::Path path) {
    quietly([&] {
        Host& host = Host::requireCurrent();
        host.objects().paths.erase(host.objects().paths.find(path));
    });
}

// Maps a file handle back to its open document. A handle of no open document raises kBadParameter.
HostDocument& documentOfFile(Host& host, hostsdk::File file) {
    HostDocument* document = host.documents().findDocumentOfFile(file);
    if (document == nullptr) {
        throw HostError(errors::kBadParameter);
    }
    return *document;
}

// The document lookup serves only as a validity check. The answer is the same file system
// defaultFileSystem gives.
hostsdk::FileSystem fileFileSystem(hostsdk::File file) {
    return raising([&] {
        Host& host = Host::requireCurrent();
        host.injection().enter("fileFileSystem");
        documentOfFile(host, file);
        return toHandle<hostsdk::FileSystem>(host.objects().fileSystem());
    });
}

// Each call makes a new path entry from the document's path; the caller releases it with
// releasePath.
hostsdk::Path acquireFilePath(hostsdk::File file) {
    return raising([&] {
        Host& host = Host::requireCurrent();
        host.injection().enter("acquireFilePath");
        HostDocument& document = documentOfFile(host, file);
        return toHandle<hostsdk::Path>(host.objects().paths.make(HostPath{document.path}));
    });
}

// Designated initialisers tie each slot to its function by name, so the compiler rejects any order
// that differs from CoreTable's.
const hostsdk::CoreTable kCore = {
    .atomFromString = atomFromString,
    .atomToString = atomToString,
    .requestTable = requestTable,
    .createCallback = createCallback,
    .destroyCallback = destroyCallback,
    .errorText = errorText,
    .alertNote = alertNote,
    .configValue = configValue,
    .memAlloc = memAlloc,
    .memFree = memFree,
    .defaultFileSystem = defaultFileSystem,
    .makePath = makePath,
    .releasePath = releasePath,
    .fileFileSystem = fileFileSystem,
    .acquireFilePath = acquireFilePath,
};

}  // namespace

// The same static table is returned on every call. Its functions find the current host only when
// they are called.
const hostsdk::CoreTable& coreTable() {
    return kCore;
}

}  // namespace hostapp::tables
