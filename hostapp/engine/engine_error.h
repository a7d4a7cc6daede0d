#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// Failures of the PDF engine. Every operation of the engine that cannot do what it was asked raises
// an EngineError; errors of the PDF library never leave the engine as anything else.
namespace hostapp::engine {

enum class EngineErrorCode {
    CannotOpen = 1,      // the file is missing, unreadable or not a PDF at all
    NeedsPassword,       // the file is encrypted and needs a password to open
    DamagedFile,         // the file is a PDF but too damaged to read
    PageOutOfRange,      // a page index outside the document
    WriteFailed,         // a file could not be written (the original is left as it was)
    PermissionDenied,    // the document's security forbids the change
    DocumentClosed,      // the document or a page of it is no longer open
    InvalidArgument,     // a value the engine cannot work with (not finite, unknown name, ...)
    FontFailure,         // a font could not be loaded, shaped or embedded
    Internal,            // anything else the PDF library reported
    // Why a save failed; the file written over is left as it was in each case.
    DiskFull,            // no space left on the file system
    ReadOnlyFile,        // the file is marked read-only or may not be written by this user
    MissingFolder,       // the folder to save into does not exist
    FileInUse,           // another process is saving the same file
    FileChanged,         // the file changed on disk since it was opened
    IncompleteDocument,  // parts of the document could not be read; saving would drop them
};

// A stable English identifier of the code, for logs and test output ("cannot-open", ...).
std::string_view engineErrorCodeName(EngineErrorCode code);

class EngineError : public std::runtime_error {
public:
    // `message` is UTF-8 and may hold Japanese text and the details the library gave.
    EngineError(EngineErrorCode code, const std::string& message);

    EngineErrorCode code() const noexcept { return code_; }

private:
    EngineErrorCode code_;
};

// Runs `operation`; any exception of the PDF library or the standard library other than an
// EngineError becomes an EngineError with `fallback` and `context` in front of its message.
template <typename Operation>
decltype(auto) translateErrors(EngineErrorCode fallback, std::string_view context, Operation&& operation);

[[noreturn]] void rethrowAsEngineError(EngineErrorCode fallback, std::string_view context);

template <typename Operation>
decltype(auto) translateErrors(EngineErrorCode fallback, std::string_view context, Operation&& operation) {
    try {
        return operation();
    } catch (const EngineError&) {
        throw;
    } catch (...) {
        rethrowAsEngineError(fallback, context);
    }
}

}  // namespace hostapp::engine
