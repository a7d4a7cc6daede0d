#pragma once

#include <string>

#include "hostsdk/types.h"

// The two names of a document that the output template can stamp and the dialogs compare:
// its file name and its full path, both in code page 932. The application object forwards
// its helpers of the same names here.
namespace quillmark::host {

// The last component of the document's file path (extension included). A host error passes
// to the caller's guarded block; nothing acquired here is left held.
std::string GetPDFFileName(hostsdk::Document document);

// The document's full path in the host's display form. A host error is reported at once and
// gives the empty string.
std::string GetPDFPathName(hostsdk::Document document);

}  // namespace quillmark::host
