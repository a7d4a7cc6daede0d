#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QWidget>

#include "win/ui/choosers.h"
#include "win/ui/qt/export.h"

// The common choosers as Qt's dialogs: QColorDialog, and QFileDialog for opening files, saving
// a file and choosing a folder. Paths cross as code page 932, as the stand-in holds them; each
// answers nothing when the user cancels.
namespace win::ui::qt {

QMWIN_QT_API std::optional<Rgb> runColorChooser(const ColorChooserRequest& request, QWidget* parent);
QMWIN_QT_API std::optional<std::vector<std::string>> runFileOpenChooser(const FileOpenRequest& request, QWidget* parent);
QMWIN_QT_API std::optional<std::string> runFileSaveChooser(const FileSaveRequest& request, QWidget* parent);
QMWIN_QT_API std::optional<std::string> runFolderChooser(const FolderChooserRequest& request, QWidget* parent);

// A filter of MFC's form ("label|*.pdf|label|*.txt;*.log||") as QFileDialog's name filters
// ("label (*.pdf)", "label (*.txt *.log)"). A label that already ends with its patterns in
// brackets ("PDF (*.pdf)", or just "(*.pdf)") is taken as it is.
QMWIN_QT_API QStringList nameFiltersOf(const std::string& filter);

}  // namespace win::ui::qt
