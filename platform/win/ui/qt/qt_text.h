#pragma once

#include <string>

#include <QString>

#include "win/ui/qt/export.h"

// Texts at the edge between the stand-in's code page 932 bytes and the toolkit's Unicode.
namespace win::ui::qt {

// Code page 932 bytes as Unicode; "\r\n" line breaks become "\n" when `lineBreaks` is set.
QMWIN_QT_API QString toQString(const std::string& cp932, bool lineBreaks = false);
// Unicode as code page 932 bytes (characters without a mapping become the converter's default
// character); "\n" becomes "\r\n" when `lineBreaks` is set.
QMWIN_QT_API std::string toCp932(const QString& text, bool lineBreaks = false);

}  // namespace win::ui::qt
