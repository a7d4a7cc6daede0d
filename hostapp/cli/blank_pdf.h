#pragma once

#include <string>

// A one-page blank A4 document, for commands that need a document open only to reach a dialog.
namespace hostapp::cli {

// Writes it to `path`; answers false when the file cannot be written.
bool writeBlankPdf(const std::string& path);

}  // namespace hostapp::cli
