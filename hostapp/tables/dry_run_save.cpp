/*
 * Rehearses a save without writing. checkSave asks the system whether the destination could be
 * written, and checkReadWhole asks whether the document itself could be saved whole. rehearseSave
 * logs the outcome in the host's saves either way and rethrows a failure as the EngineError a real
 * save would raise.
 */
#include "tables/dry_run_save.h"

#include "engine/engine_error.h"
#include "tables/host.h"
#include "tables/host_paths.h"
#include "win/sys/save_check.h"

namespace hostapp::tables {
namespace {

using engine::EngineError;
using engine::EngineErrorCode;

// Access denied and a read-only file both become ReadOnlyFile. Every other failure becomes
// WriteFailed.
EngineErrorCode engineCodeOf(win::sys::SaveFailure failure) {
    using win::sys::SaveFailure;
    switch (failure) {
    case SaveFailure::AccessDenied:
    case SaveFailure::ReadOnlyFile: return EngineErrorCode::ReadOnlyFile;
    case SaveFailure::MissingFolder: return EngineErrorCode::MissingFolder;
    default: return EngineErrorCode::WriteFailed;
    }
}

// The check a real save makes of the document itself: a copy of an unchanged document is taken
// byte for byte from its file, anything else is a rewrite that would drop the unread parts.
void checkReadWhole(const Host& host, HostDocument& document, bool copy) {
    engine::Document& held = *document.engine;
    if (copy && !held.modified()) return;
    // A configuration that allows incomplete saves, or a document with nothing dropped, passes.
    // Otherwise the first dropped part is named in the message.
    if (host.config().allowIncompleteSaves || held.droppedParts().empty()) return;
    throw EngineError(EngineErrorCode::IncompleteDocument,
                      "文書の一部を読み取れなかったため保存しません: " + held.path() + " (" + held.droppedParts().front() + ")");
}

void checkSave(const Host& host, HostDocument& document, const std::string& destination, bool copy) {
    const win::sys::SaveResult destinationCheck = win::sys::checkSaveDestination(destination);
    if (!destinationCheck.ok()) {
        throw EngineError(engineCodeOf(destinationCheck.failure),
                          win::sys::describeSaveFailure(destinationCheck, destination));
    }
    checkReadWhole(host, document, copy);
}

}  // namespace

void rehearseSave(Host& host, HostDocument& document, const std::string& destination, bool copy) {
    // The record starts out marked saved. A copy also carries the system path of the document's
    // own file; a plain save carries an empty string.
    SaveRecord record{destination, true, {}, copy ? systemPathOf(document.path) : std::string(), true};
    try {
        checkSave(host, document, destination, copy);
    } catch (const EngineError& error) {
        // A failed check is logged with its message before the same error is rethrown, so the log
        // matches what the caller sees.
        record.saved = false;
        record.error = error.what();
        host.documents().recordSave(std::move(record));
        throw;
    }
    host.documents().recordSave(std::move(record));
}

}  // namespace hostapp::tables
