/*
 * Checks and completes the numbering settings that the dialog collected. validateSettings runs one
 * Validation, which first replaces the font with the name fontNameOf gives, trims the numeric and
 * format texts, and reads the document's page count, then chains the checks with && so that the
 * first refusal stops the rest. Empty range, start and total fields get defaults; a refusal shows
 * a message through the context's callbacks and moves the focus. checkNumberText vets a number's
 * characters, and wholeNumberOf and decimalNumberOf convert the text only after that vetting has
 * passed.
 */
#include "settings/settings_validation.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "settings/file_list.h"

namespace quillmark::settings {
namespace {

namespace focus = validation_focus;

constexpr char kChooseFont[] = "フォントを選択して下さい。";
constexpr char kEnterSize[] = "サイズを入力して下さい。";
constexpr char kOneOrMore[] = "1 以上の値を入力して下さい。";
constexpr char kRangeOrder[] = "範囲の開始に終了より大きい値が入力されています。";
constexpr char kEnterPosLeft[] = "出力位置(左から)を入力して下さい。";
constexpr char kEnterPosTop[] = "出力位置(上から)を入力して下さい。";
constexpr char kEnterTop[] = "用紙の端からの距離(ヘッダ)を入力して下さい。";
constexpr char kEnterBottom[] = "用紙の端からの距離(フッタ)を入力して下さい。";
constexpr char kEnterLeft[] = "用紙の端からの距離(左揃え)を入力して下さい。";
constexpr char kEnterRight[] = "用紙の端からの距離(右揃え)を入力して下さい。";
constexpr char kChooseNumberFormat[] = "数字書式を選択して下さい。";
constexpr char kEnterFormat[] = "出力文字列を入力して下さい。";
constexpr char kFormatTooLong[] = "200文字以内で入力してください。";
constexpr char kNoDecimalPoint[] = "小数点を含むことはできません。";
constexpr char kPositiveNumber[] = "数値(正数)を入力してください。";

// Counted in bytes, so a two-byte code page 932 character counts twice.
constexpr std::size_t kMaxFormatBytes = 200;

// The three number rules: whole numbers, the font size, and distances in millimetres.
struct NumberRule {
    bool allowDecimal;
    int maxLength;
    int maxDecimals;
};
// Whole numbers: up to 7 characters and no point. Sizes: up to 6 characters with 2 decimals.
// Distances: up to 5 characters with 2 decimals, so 123.45 passes and 1234.5 is refused for its
// length.
constexpr NumberRule kWholeNumber{false, 7, 0};
constexpr NumberRule kSizeNumber{true, 6, 2};
constexpr NumberRule kDistanceNumber{true, 5, 2};

bool isAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Trims the ASCII white space of both ends. No trail byte of a two-byte character is white
// space, so a character is never cut.
void trimAsciiSpace(std::string& text) {
    // The end is trimmed first, and the start scan stops there, so an all-space text becomes
    // empty.
    std::size_t end = text.size();
    while (end > 0 && isAsciiSpace(text[end - 1])) --end;
    std::size_t begin = 0;
    while (begin < end && isAsciiSpace(text[begin])) ++begin;
    text = text.substr(begin, end - begin);
}

std::string rangeMessage(int last) {
    return "1 から " + std::to_string(last) + " の範囲で入力してください。";
}

std::string listedFileMessage(const std::string& path, int pages) {
    const std::string count = std::to_string(pages);
    return path + " のPDFはページ数が" + count + "ページです。\n　1 から " + count + " の範囲で入力してください。";
}

// One validation attempt: stops at the first refusal, which has told the user and moved the focus.
class Validation {
public:
    Validation(NumberingSettings& settings, const ValidationContext& context)
        : settings_(settings), context_(context) {}

    // The font and texts are changed before any check, so the caller's settings stay modified even
    // when a check refuses. Without documentPageCount the count is 0, and then any from or to that
    // is not empty is out of range.
    bool run() {
        resolveFont();
        trimTexts();
        pageCount_ = context_.documentPageCount ? context_.documentPageCount() : 0;
        return checkFont() && checkSize() && checkFrom() && checkTo() && checkRangeOrder() && checkPosition() &&
               checkStart() && checkTotal() && checkPageType() && checkFormat();
    }

private:
    // fail shows a dialog message and then moves the focus; refocus alone follows a
    // checkNumberText refusal, which has already shown its own message in the main window.
    bool fail(const std::string& message, int control) {
        if (context_.showDialogMessage) context_.showDialogMessage(message);
        return refocus(control);
    }
    bool refocus(int control) {
        if (context_.focusControl) context_.focusControl(control);
        return false;
    }
    bool numberOk(const std::string& text, NumberRule rule) const {
        return checkNumberText(text, rule.allowDecimal, rule.maxLength, rule.maxDecimals, context_);
    }
    // A required decimal text: present, and a number by its rule.
    bool requireDecimal(const std::string& text, const char* missing, int control) {
        if (text.empty()) return fail(missing, control);
        if (!numberOk(text, kDistanceNumber)) return refocus(control);
        return true;
    }

    void resolveFont() {
        std::optional<std::string> name;
        // A font the context cannot resolve, or a context without fontNameOf, leaves the font
        // empty, and checkFont then refuses it.
        if (context_.fontNameOf) name = context_.fontNameOf(settings_.font);
        settings_.font = name.value_or(std::string());
        trimAsciiSpace(settings_.font);
    }

    // dateFormat is not in this list and keeps its spaces.
    void trimTexts() {
        for (std::string* text : {&settings_.size, &settings_.from, &settings_.to, &settings_.top, &settings_.left,
                                  &settings_.right, &settings_.bottom, &settings_.posLeft, &settings_.posTop,
                                  &settings_.start, &settings_.total, &settings_.pageType, &settings_.format}) {
            trimAsciiSpace(*text);
        }
    }

    bool checkFont() { return !settings_.font.empty() || fail(kChooseFont, focus::kFont); }

    bool checkSize() {
        if (settings_.size.empty()) return fail(kEnterSize, focus::kSize);
        if (!numberOk(settings_.size, kSizeNumber)) return refocus(focus::kSize);
        // Converted only after numberOk: "0.5" is a valid number but below 1.
        if (decimalNumberOf(settings_.size) < 1.0) return fail(kOneOrMore, focus::kSize);
        return true;
    }

    bool checkFrom() {
        if (settings_.from.empty()) {
            settings_.from = "1";
            return true;
        }
        if (!numberOk(settings_.from, kWholeNumber)) return refocus(focus::kFrom);
        const int from = wholeNumberOf(settings_.from);
        // With 12 pages, "15" is refused with the 1-to-12 message.
        if (from < 1 || from > pageCount_) return fail(rangeMessage(pageCount_), focus::kFrom);
        // With several files, from must also fit in each valid listed file: from 5 and a listed
        // file of 3 pages fails with that file's path and count.
        if (settings_.multiFile && context_.fileList) {
            for (const FileListEntry& entry : validEntries(*context_.fileList)) {
                const int pages = entryPageCount(entry);
                if (from > pages) return fail(listedFileMessage(entry.path, pages), focus::kFrom);
            }
        }
        return true;
    }

    bool checkTo() {
        if (settings_.to.empty()) {
            // An empty end means the whole document; with no page count this stores "0".
            settings_.to = std::to_string(pageCount_);
            return true;
        }
        if (!numberOk(settings_.to, kWholeNumber)) return refocus(focus::kTo);
        const int to = wholeNumberOf(settings_.to);
        if (to < 1 || to > pageCount_) return fail(rangeMessage(pageCount_), focus::kTo);
        return true;
    }

    bool checkRangeOrder() {
        // Runs after checkFrom and checkTo have filled empty texts, so both are numbers here; from
        // "3" with to "2" is refused and focuses the start field.
        return wholeNumberOf(settings_.to) >= wholeNumberOf(settings_.from) || fail(kRangeOrder, focus::kFrom);
    }

    bool checkPosition() {
        // Free position needs both offsets. Otherwise only the distance for the chosen header or
        // footer and for the chosen left or right side is required; Center needs no horizontal
        // distance.
        if (settings_.posType == PosType::Optional) {
            return requireDecimal(settings_.posLeft, kEnterPosLeft, focus::kPosLeft) &&
                   requireDecimal(settings_.posTop, kEnterPosTop, focus::kPosTop);
        }
        if (settings_.posV == PosV::Header && !requireDecimal(settings_.top, kEnterTop, focus::kTop)) return false;
        if (settings_.posV == PosV::Footer && !requireDecimal(settings_.bottom, kEnterBottom, focus::kBottom)) {
            return false;
        }
        if (settings_.posH == PosH::Left && !requireDecimal(settings_.left, kEnterLeft, focus::kLeft)) return false;
        if (settings_.posH == PosH::Right && !requireDecimal(settings_.right, kEnterRight, focus::kRight)) {
            return false;
        }
        return true;
    }

    // start and total: empty takes the default, otherwise a whole number of at least 1.
    bool checkAtLeastOne(std::string& text, const std::string& whenEmpty, int control) {
        if (text.empty()) {
            text = whenEmpty;
            return true;
        }
        if (!numberOk(text, kWholeNumber)) return refocus(control);
        if (wholeNumberOf(text) < 1) return fail(kOneOrMore, control);
        return true;
    }
    bool checkStart() { return checkAtLeastOne(settings_.start, "1", focus::kStart); }
    // The default is stored without the number checks.
    bool checkTotal() { return checkAtLeastOne(settings_.total, std::to_string(pageCount_), focus::kTotal); }

    bool checkPageType() { return !settings_.pageType.empty() || fail(kChooseNumberFormat, focus::kPageType); }

    bool checkFormat() {
        if (settings_.format.empty()) return fail(kEnterFormat, focus::kFormat);
        // A format of 201 bytes is refused even if it shows fewer characters.
        if (settings_.format.size() > kMaxFormatBytes) return fail(kFormatTooLong, focus::kFormat);
        return true;
    }

    NumberingSettings& settings_;
    const ValidationContext& context_;
    int pageCount_ = 0;
};

}  // namespace

bool validateSettings(NumberingSettings& settings, const ValidationContext& context) {
    return Validation(settings, context).run();
}

bool checkNumberText(const std::string& text, bool allowDecimal, int maxLength, int maxDecimals,
                     const ValidationContext& context) {
    // Number refusals go to the main window's message callback, not the dialog's.
    auto refuse = [&](const std::string& message) {
        if (context.showMainWindowMessage) context.showMainWindowMessage(message);
        return false;
    };
    // An empty text passes here; each caller decides whether it may be empty.
    if (text.empty()) return true;
    // Bytes of the whole text count, point included: with a limit of 5, "123.4" passes and
    // "12.345" does not.
    if (text.size() > static_cast<std::size_t>(std::max(maxLength, 0))) {
        return refuse(std::to_string(maxLength) + " 文字以内で入力してください。");
    }
    std::size_t point = std::string::npos;
    // Only digits and one point pass. Under a whole-number rule a point gets its own message
    // first; a second point, a sign, a space or a letter gets the positive-number message.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') continue;
        if (c == '.' && !allowDecimal) return refuse(kNoDecimalPoint);
        if (c == '.' && point == std::string::npos) {
            point = i;
            continue;
        }
        return refuse(kPositiveNumber);
    }
    // A lone point has no digits; "5." and ".5" still pass.
    if (allowDecimal && text == ".") return refuse(kPositiveNumber);
    // Counts the digits after the point: "1.234" has 3, over a limit of 2.
    if (point != std::string::npos && text.size() - point - 1 > static_cast<std::size_t>(std::max(maxDecimals, 0))) {
        return refuse("小数点以下の桁数は、" + std::to_string(maxDecimals) + "桁以内で指定してください。");
    }
    return true;
}

// Reads leading digits and stops at the first other character. The value is capped at INT_MAX at
// every step, so "99999999999" gives INT_MAX and does not wrap.
int wholeNumberOf(std::string_view text) {
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = std::min<long long>(value * 10 + (c - '0'), INT_MAX);
    }
    return static_cast<int>(value);
}

// from_chars parses a leading number; an error, out-of-range or non-finite result gives 0.0, which
// checkSize refuses as below 1.
double decimalNumberOf(std::string_view text) {
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && std::isfinite(value) ? value : 0.0;
}

}  // namespace quillmark::settings
