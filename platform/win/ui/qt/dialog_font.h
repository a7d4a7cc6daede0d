#pragma once

#include <QFont>

#include "win/ui/dialog_template.h"
#include "win/ui/dialog_units.h"
#include "win/ui/qt/export.h"

// The dialog font and the dialog units it defines. Templates name Windows fonts ("MS UI Gothic")
// that do not exist here: they are substituted by a Japanese UI font of the system.
namespace win::ui::qt {

// Adds the substitutions of the Windows dialog fonts (once per process; later calls do nothing).
QMWIN_QT_API void installDialogFontSubstitutions();

// The template's font at its point size.
QMWIN_QT_API QFont dialogFont(const DialogTemplate& layout);

// The base units of a font as Windows takes them: the horizontal one is the average width of
// "A" to "Z" and "a" to "z" (their total width / 52, rounded), the vertical one the font height.
QMWIN_QT_API DialogUnits dialogUnitsOf(const QFont& font);

}  // namespace win::ui::qt
