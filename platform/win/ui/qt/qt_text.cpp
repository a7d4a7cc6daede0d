/*
 * Converts text between code page 932 bytes and QString by way of UTF-16. Either direction can
 * also switch between Windows "\r\n" line breaks and Qt's "\n".
 */
#include "win/ui/qt/qt_text.h"

#include "win/sys/cp932.h"

namespace win::ui::qt {

QString toQString(const std::string& cp932, bool lineBreaks) {
    const std::u16string utf16 = sys::cp932ToUtf16(cp932);
    QString text = QString::fromUtf16(utf16.data(), static_cast<qsizetype>(utf16.size()));
    if (lineBreaks) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
    return text;
}

std::string toCp932(const QString& text, bool lineBreaks) {
    QString source = text;
    if (lineBreaks) {
        // Collapsing "\r\n" to "\n" first keeps existing pairs from turning into "\r\r\n" when
        // every "\n" is widened, so "a\r\nb\n" becomes "a\r\nb\r\n".
        source.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\n'), QStringLiteral("\r\n"));
    }
    return sys::utf16ToCp932(std::u16string_view(reinterpret_cast<const char16_t*>(source.utf16()),
                                                 static_cast<std::size_t>(source.size())));
}

}  // namespace win::ui::qt
