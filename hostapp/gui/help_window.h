#pragma once

#include <string>

class QWidget;

// How the interactive host shows a help document: with the desktop's program (xdg-open, else
// sensible-browser), and where there is none or it fails, in a help window of its own.
namespace hostapp::gui {

// Shows the document (UTF-8 path); true when it is shown one way or the other.
bool showHelpDocument(const std::string& utf8Path);

// Shows the document in the host's help window (one window, reused); true when it could be read.
bool showHelpWindow(const std::string& utf8Path);

// The host's help window while it is open, else null.
QWidget* helpWindow();

}  // namespace hostapp::gui
