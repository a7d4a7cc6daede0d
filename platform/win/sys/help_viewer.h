#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "win/export.h"

// The system's help viewer, as HTML Help is reached on Windows. The help files of this platform
// are HTML documents; a help file may carry the name of a compiled help file (".chm") and still
// be HTML inside, and when an ".html" file of the same name lies beside it, that twin is what
// the viewer shows (browsers choose how to show a file by its extension).
//
// The viewer is the desktop's: the first of xdg-open and sensible-browser found on PATH. Tests
// and other front ends install their own with setHelpViewer.
namespace win::sys {

// An operating system window; null means none.
using HelpWindowHandle = void*;

// Commands of htmlHelp, numerically those of Windows.
enum HelpCommand : unsigned {
    kHhDisplayTopic = 0x0000,  // show the file's default topic
};

// Shows a document (UTF-8 path of an existing file); true when it is shown.
using HelpViewer = std::function<bool(const std::string& utf8Path)>;

// Installs the viewer for all later calls and answers the previous one; an empty function
// brings back the desktop's viewer.
QMWIN_API HelpViewer setHelpViewer(HelpViewer viewer);

// The document the viewer shows for a help file (UTF-8): its ".html" twin when there is one,
// else the file itself.
QMWIN_API std::string helpDocumentToShow(const std::string& utf8HelpFile);

// Carries out a help command for a help file (code page 932 path). For kHhDisplayTopic: shows
// the file's default topic and answers the help window, or null when the file does not exist,
// no viewer is available or the viewer fails. Other commands answer null.
QMWIN_API HelpWindowHandle htmlHelp(HelpWindowHandle owner, const std::string& cp932HelpFile, unsigned command,
                                    std::uintptr_t data);

}  // namespace win::sys
