#pragma once

#include "win/ui/qt/export.h"

// Qt's own texts in Japanese: the standard buttons, the colour and file choosers, the context
// menus of the edit fields.
namespace win::ui::qt {

// Loads Qt's Japanese catalogue ("qtbase_ja.qm": Qt 6's, from qt6-translations-l10n, else Qt 5's,
// whose texts are mostly the same) into the running application, once per application. Answers
// whether a catalogue is installed. Does nothing without an application.
QMWIN_QT_API bool installJapaneseTranslations();

}  // namespace win::ui::qt
