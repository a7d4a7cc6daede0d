#pragma once

#include <string>

#include "hostsdk/types.h"
#include "settings/numbering_settings.h"

// What a numbering run needs of the dialog that starts it: the settings as the controls show
// them, their validation, the progress line, the run's buttons and message boxes owned by it.
namespace quillmark::stamp {

class NumberingRunView {
public:
    virtual ~NumberingRunView() = default;

    // The document the dialog was opened for (owned by the host).
    virtual hostsdk::Document document() const = 0;
    // All controls read into a record (data exchange, radio buttons, subset, date picker, colour).
    virtual settings::NumberingSettings readSettings() = 0;
    // Checks and completes the record; on failure the user has been told and the focus moved.
    virtual bool validate(settings::NumberingSettings& settings) = 0;
    // Stores the shown texts of the persistent settings in the registry.
    virtual void saveSettingsToRegistry() = 0;
    // Buttons 1, 2 and 3.
    virtual void setRunButtonsEnabled(bool enabled) = 0;
    // true: hide the settings file name (1053) and show the progress line (1067); false: the reverse.
    virtual void showProgressLine(bool shown) = 0;
    virtual void setProgressText(const std::string& text) = 0;
    // A message box owned by the dialog, titled "Quillmark"; returns the button chosen.
    virtual int messageBox(const std::string& text, unsigned style) = 0;
};

}  // namespace quillmark::stamp
