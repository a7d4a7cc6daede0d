/*
 * Maps error codes to stable names and turns whatever exception is in flight into an EngineError.
 * rethrowAsEngineError must run inside a catch handler, as translateErrors calls it. It rethrows
 * the current exception to sort it, lets an EngineError through unchanged, and wraps anything else
 * with the caller's fallback code and a context prefix.
 */
#include "engine/engine_error.h"

#include <exception>
#include <new>

#include <qpdf/QPDFExc.hh>

namespace hostapp::engine {

std::string_view engineErrorCodeName(EngineErrorCode code) {
    switch (code) {
    case EngineErrorCode::CannotOpen: return "cannot-open";
    case EngineErrorCode::NeedsPassword: return "needs-password";
    case EngineErrorCode::DamagedFile: return "damaged-file";
    case EngineErrorCode::PageOutOfRange: return "page-out-of-range";
    case EngineErrorCode::WriteFailed: return "write-failed";
    case EngineErrorCode::PermissionDenied: return "permission-denied";
    case EngineErrorCode::DocumentClosed: return "document-closed";
    case EngineErrorCode::InvalidArgument: return "invalid-argument";
    case EngineErrorCode::FontFailure: return "font-failure";
    case EngineErrorCode::Internal: return "internal";
    case EngineErrorCode::DiskFull: return "disk-full";
    case EngineErrorCode::ReadOnlyFile: return "read-only-file";
    case EngineErrorCode::MissingFolder: return "missing-folder";
    case EngineErrorCode::FileInUse: return "file-in-use";
    case EngineErrorCode::FileChanged: return "file-changed";
    case EngineErrorCode::IncompleteDocument: return "incomplete-document";
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer, because
    // every listed code returns inside the switch.
    return "unknown";
}

EngineError::EngineError(EngineErrorCode code, const std::string& message)
    : std::runtime_error(message), code_(code) {}

void rethrowAsEngineError(EngineErrorCode fallback, std::string_view context) {
    // An empty context adds no separator, so the message is the library's text alone. With context
    // "save" the message becomes "save: " followed by that text.
    std::string prefix(context);
    if (!prefix.empty()) {
        prefix += ": ";
    }
    try {
        throw;
    } catch (const EngineError&) {
        throw;
    } catch (const QPDFExc& error) {
        // A wrong or missing password is the one library error with a meaning of its own.
        EngineErrorCode code = error.getErrorCode() == qpdf_e_password ? EngineErrorCode::NeedsPassword : fallback;
        throw EngineError(code, prefix + error.what());
    } catch (const std::bad_alloc&) {
        throw EngineError(fallback, prefix + "メモリが不足しています");
    } catch (const std::exception& error) {
        throw EngineError(fallback, prefix + error.what());
    } catch (...) {
        throw EngineError(fallback, prefix + "unknown error");
    }
}

}  // namespace hostapp::engine
