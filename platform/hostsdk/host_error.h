#pragma once

// The host error: every host operation that fails throws one, carrying a 32-bit code.
// A guarded block on the plug-in's side is a try/catch of HostError; its handler asks Core
// for the text of the code (CoreTable::errorText, into a buffer of kErrorTextBufferSize).
//
// The class is visible by default and has no out-of-line key function, so every library
// that uses it emits its type information as a vague-linkage symbol with default visibility;
// a HostError thrown inside the host is therefore caught by the plug-in's handlers although
// both are built with hidden visibility.
#include <cstddef>
#include <exception>

#include "hostsdk/types.h"

namespace hostsdk {

// Size of the buffer into which an error text is written (terminating zero included).
inline constexpr std::size_t kErrorTextBufferSize = 1024;

class HOSTSDK_VISIBLE HostError : public std::exception {
public:
    explicit HostError(ErrorCode code) noexcept : code_(code) {}

    ErrorCode code() const noexcept { return code_; }
    const char* what() const noexcept override { return "hostsdk::HostError"; }

private:
    ErrorCode code_;
};

// The codes our host raises. A plug-in treats every code alike and shows its text; the
// codes exist so that the host and its tests agree on what went wrong.
namespace errors {
inline constexpr ErrorCode kNone = 0;
inline constexpr ErrorCode kGeneral = 1;             // an unexpected failure inside the host
inline constexpr ErrorCode kOutOfMemory = 2;         // memory exhausted
inline constexpr ErrorCode kBadParameter = 3;        // a null or invalid handle, record or value
inline constexpr ErrorCode kBadRecordSize = 4;       // a record whose size field is wrong
inline constexpr ErrorCode kNotFound = 5;            // a named object does not exist
inline constexpr ErrorCode kPageOutOfRange = 6;      // a page index outside the document
inline constexpr ErrorCode kFileNotFound = 7;        // the file does not exist
inline constexpr ErrorCode kFileOpen = 8;            // the file cannot be opened or read
inline constexpr ErrorCode kFileWrite = 9;           // the file cannot be written
inline constexpr ErrorCode kNotPdf = 10;             // the file is not a PDF or is damaged beyond repair
inline constexpr ErrorCode kPasswordRequired = 11;   // the document needs a password to open
inline constexpr ErrorCode kPermissionDenied = 12;   // the document's security forbids the operation
inline constexpr ErrorCode kBadPath = 13;            // a path that cannot be made or used
inline constexpr ErrorCode kUnknownColorSpace = 14;  // a colour space family the host does not know
inline constexpr ErrorCode kFontCreate = 15;         // a font object cannot be created from a system font
inline constexpr ErrorCode kFontEmbed = 16;          // a font subset cannot be written into the document
inline constexpr ErrorCode kUserInterface = 17;      // a menu, toolbar or view operation failed
inline constexpr ErrorCode kDiskFull = 18;           // no space left to write the file
inline constexpr ErrorCode kFileReadOnly = 19;       // the file is read-only for this user
inline constexpr ErrorCode kFolderNotFound = 20;     // the folder to write into does not exist
inline constexpr ErrorCode kFileInUse = 21;          // another process is writing the file
inline constexpr ErrorCode kFileChanged = 22;        // the file changed on disk since it was opened
inline constexpr ErrorCode kIncompleteDocument = 23; // parts of the document could not be read
inline constexpr ErrorCode kUnsupportedName = 24;    // a path with a character the host code page lacks
}  // namespace errors

}  // namespace hostsdk
