#pragma once

#include <QFont>

#include "win/ui/logical_font.h"
#include "win/ui/qt/export.h"

// A font a dialog gives one of its controls, as the toolkit's font.
namespace win::ui::qt {

// The face (through the substitutions of the Windows faces), the height by the logical font's
// rule (a cell height above 0, an em height below 0, `base`'s size at 0), weight, italic and
// underline. Character set, precision, quality and pitch have no counterpart and are left out.
QMWIN_QT_API QFont qtFontOf(const LogicalFont& logical, const QFont& base);

}  // namespace win::ui::qt
