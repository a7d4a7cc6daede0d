/*
 * Turns an engine failure into the error code a plug-in sees, as raising() does when it rethrows
 * an EngineError.
 */
#include "tables/host_call.h"

namespace hostapp::tables {

hostsdk::ErrorCode hostErrorCode(const engine::EngineError& error, hostsdk::ErrorCode fallback) {
    namespace e = hostsdk::errors;
    using engine::EngineErrorCode;
    switch (error.code()) {
    case EngineErrorCode::CannotOpen: return e::kFileOpen;
    case EngineErrorCode::NeedsPassword: return e::kPasswordRequired;
    // A damaged file is reported to the plug-in as not being a PDF.
    case EngineErrorCode::DamagedFile: return e::kNotPdf;
    case EngineErrorCode::PageOutOfRange: return e::kPageOutOfRange;
    case EngineErrorCode::WriteFailed: return e::kFileWrite;
    case EngineErrorCode::PermissionDenied: return e::kPermissionDenied;
    // A closed document and a bad argument both count as a bad parameter.
    case EngineErrorCode::DocumentClosed: return e::kBadParameter;
    case EngineErrorCode::InvalidArgument: return e::kBadParameter;
    // Font and internal failures have no host code, so they take the caller's fallback.
    case EngineErrorCode::FontFailure: return fallback;
    case EngineErrorCode::Internal: return fallback;
    case EngineErrorCode::DiskFull: return e::kDiskFull;
    case EngineErrorCode::ReadOnlyFile: return e::kFileReadOnly;
    case EngineErrorCode::MissingFolder: return e::kFolderNotFound;
    case EngineErrorCode::FileInUse: return e::kFileInUse;
    case EngineErrorCode::FileChanged: return e::kFileChanged;
    case EngineErrorCode::IncompleteDocument: return e::kIncompleteDocument;
    }
    // Any value outside the cases above also takes the fallback.
    return fallback;
}

}  // namespace hostapp::tables
