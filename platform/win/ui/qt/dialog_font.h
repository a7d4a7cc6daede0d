#pragma once

#include <QFont>
#include <QString>

#include "win/ui/dialog_template.h"
#include "win/ui/dialog_units.h"
#include "win/ui/qt/export.h"

// The dialog font and the dialog units it defines. Templates name Windows fonts ("MS UI Gothic")
// that do not exist here: they are replaced by a Japanese UI face of the system chosen by its
// metrics, so that captions laid out for the Windows face fit their controls.
namespace win::ui::qt {

// The Japanese face that stands for the Windows UI faces: the first installed candidate whose
// kana are proportional (as those of "MS UI Gothic"), IPAPGothic before Noto Sans CJK JP; else
// the first installed candidate at all; else (or before the application exists) an empty string.
QMWIN_QT_API QString japaneseUiFace();

// Adds the substitutions of the Windows fonts that templates and dialogs name (once per process,
// once the application exists; later calls do nothing): the UI faces become japaneseUiFace(), Verdana and Times New Roman
// faces of the same kind.
QMWIN_QT_API void installDialogFontSubstitutions();

// `face` when the system has it, else the first installed of its substitutes, else `face` (the
// system then picks a face itself).
QMWIN_QT_API QString installedFaceFor(const QString& face);

// The template's font at its point size; a face the system lacks is replaced by its substitute.
QMWIN_QT_API QFont dialogFont(const DialogTemplate& layout);

// The base units of a font as Windows takes them: the horizontal one is the average width of
// "A" to "Z" and "a" to "z" (their total width / 52, rounded), the vertical one the font height.
QMWIN_QT_API DialogUnits dialogUnitsOf(const QFont& font);

}  // namespace win::ui::qt
