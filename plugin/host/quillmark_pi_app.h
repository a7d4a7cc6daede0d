#pragma once

#include <string>

#include "compose/name_replacement_table.h"
#include "settings/file_list.h"

// The plug-in's application object: one per loaded library, holding the state that outlives
// every dialog until the host quits. Nothing of it is ever saved.
namespace quillmark::host {

class CQuillmarkPIApp {
public:
    // Runs the start-up initialisation, as the library does when it is loaded.
    CQuillmarkPIApp();

    // Start-up initialisation: empties the file list and the confirmed name replacements (the
    // dialog must build its rows afresh) and forgets the last folders. The replacement mode and
    // the settings file name are not touched here; they start as FileName and empty when the
    // object is made.
    bool InitInstance();

    settings::FileList fileList;
    compose::NameReplacementTable nameReplacementTable;
    std::string settingsFileName;      // base name of the settings file last saved or loaded
    std::string settingsFileLocation;  // where the next settings file save dialog starts
    std::string lastAddFolder;         // folder in which files were last added to the file list
    std::string currentDocumentPath;   // full path of the page numbering dialog's document
};

// The one application object of the loaded library. It is made while the library loads, before
// the host calls the entry point.
CQuillmarkPIApp& theApp();

}  // namespace quillmark::host
