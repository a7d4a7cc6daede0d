/*
 * Turns host error codes into user messages. utf8Text picks a UTF-8 message, and errorText
 * converts it to code page 932, falling back to the general message plus the code number.
 * writeErrorText copies the result into a caller's buffer with a terminating zero.
 */
#include "tables/error_texts.h"

#include <cstring>

#include "hostsdk/host_error.h"
#include "win/sys/cp932.h"

namespace hostapp::tables {

namespace {

// The texts are written here in UTF-8; the host hands them out in code page 932.
const char* utf8Text(hostsdk::ErrorCode code) {
    namespace e = hostsdk::errors;
    switch (code) {
    case e::kNone: return "エラーはありません。";
    case e::kGeneral: return "予期しないエラーが発生しました。";
    case e::kOutOfMemory: return "メモリが不足しています。";
    case e::kBadParameter: return "無効な値が指定されました。";
    case e::kBadRecordSize: return "データのサイズが正しくありません。";
    case e::kNotFound: return "指定された項目が見つかりません。";
    case e::kPageOutOfRange: return "指定されたページは文書にありません。";
    case e::kFileNotFound: return "ファイルが見つかりません。";
    case e::kFileOpen: return "ファイルを開けません。";
    case e::kFileWrite: return "ファイルを保存できません。";
    case e::kNotPdf: return "PDFファイルが壊れているため開けません。";
    case e::kPasswordRequired: return "パスワードで保護された文書は開けません。";
    case e::kPermissionDenied: return "文書のセキュリティ設定により、この操作は許可されていません。";
    case e::kBadPath: return "ファイルのパスが正しくありません。";
    case e::kUnknownColorSpace: return "この色空間は使用できません。";
    case e::kFontCreate: return "フォントを使用できません。";
    case e::kFontEmbed: return "フォントを文書に埋め込めません。";
    case e::kUserInterface: return "メニューまたはツールバーを変更できません。";
    case e::kDiskFull: return "ディスクの空き容量が足りないため、ファイルを保存できません。元のファイルは変更されていません。";
    case e::kFileReadOnly: return "ファイルが読み取り専用のため、保存できません。元のファイルは変更されていません。";
    case e::kFolderNotFound: return "保存先のフォルダが見つかりません。";
    case e::kFileInUse: return "ファイルは別の処理で使用中です。元のファイルは変更されていません。";
    case e::kFileChanged: return "ファイルが開いた後で別のプログラムによって変更されたため、上書き保存できません。元のファイルは変更されていません。";
    case e::kIncompleteDocument: return "文書の一部が壊れていて読み取れなかったため、保存すると失われます。元のファイルは変更されていません。";
    case e::kUnsupportedName: return "ファイルのパスに、このプラグインで扱えない文字が含まれています。";
    // Unknown codes answer null, so that errorText can add the number.
    default: return nullptr;
    }
}

}  // namespace

std::string errorText(hostsdk::ErrorCode code) {
    if (const char* text = utf8Text(code)) {
        return win::sys::utf8ToCp932(text);
    }
    // The suffix is joined in UTF-8 and the whole is converted once. Example: an unknown code 9999
    // gives the general message followed by 9999 in parentheses.
    std::string general = utf8Text(hostsdk::errors::kGeneral);
    return win::sys::utf8ToCp932(general + " (エラーコード " + std::to_string(code) + ")");
}

char* writeErrorText(hostsdk::ErrorCode code, char* buffer, std::size_t bufferSize) {
    // With no room even for the terminating zero, the buffer is returned untouched.
    if (buffer == nullptr || bufferSize == 0) {
        return buffer;
    }
    std::string text = errorText(code);
    // One byte is kept for the zero, and the cut falls on a character boundary. Example: a 5-byte
    // buffer takes at most 4 bytes of text, fewer if a character would be split.
    std::string_view fitted = win::sys::cp932Truncate(text, bufferSize - 1);
    std::memcpy(buffer, fitted.data(), fitted.size());
    buffer[fitted.size()] = '\0';
    return buffer;
}

}  // namespace hostapp::tables
