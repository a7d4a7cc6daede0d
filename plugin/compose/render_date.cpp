#include "compose/render_date.h"

#include <array>
#include <cstdio>
#include <utility>

#include "compose/era_text.h"
#include "win/sys/cp932.h"
#include "win/sys/local_time.h"

namespace quillmark::compose {
namespace {

using win::sys::LocalDateTime;

// Rendered values are not inserted while tokens are still being replaced, since a value such
// as "March" or "PM" would be taken for tokens. Each token is first replaced by a placeholder:
// the escape character followed by the token's code. Every literal escape character of the
// format is doubled beforehand, so reading the text from the left tells placeholders and
// literal text apart, and no code letter occurs in any token, so no later token can match
// inside a placeholder.
constexpr char kEscape = '%';

struct DateToken {
    std::string_view token;
    char code;
    std::string (*render)(const LocalDateTime&);
};

std::string number(int value, int minDigits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", minDigits, value);
    return text;
}

constexpr std::array<std::string_view, 12> kMonthNames{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December",
};

std::string_view monthName(int month) {
    if (month < 1 || month > 12) return {};
    return kMonthNames[static_cast<std::size_t>(month - 1)];
}

int hourOf12HourClock(int hour) { return hour % 12 == 0 ? 12 : hour % 12; }

// In the order of replacement: a longer token is tried before its prefix.
constexpr std::array<DateToken, 17> kDateTokens{{
    {"yyyy", 'A', [](const LocalDateTime& t) { return number(t.year, 4); }},
    {"yy", 'B', [](const LocalDateTime& t) { return number(t.year % 100, 2); }},
    {"mmmm", 'C', [](const LocalDateTime& t) { return std::string(monthName(t.month)); }},
    {"mmm", 'D', [](const LocalDateTime& t) { return std::string(monthName(t.month).substr(0, 3)); }},
    {"mm", 'E', [](const LocalDateTime& t) { return number(t.month, 2); }},
    {"#m", 'F', [](const LocalDateTime& t) { return number(t.month, 1); }},
    {"dd", 'I', [](const LocalDateTime& t) { return number(t.day, 2); }},
    {"#d", 'J', [](const LocalDateTime& t) { return number(t.day, 1); }},
    {"HH", 'K', [](const LocalDateTime& t) { return number(t.hour, 2); }},
    {"#H", 'L', [](const LocalDateTime& t) { return number(t.hour, 1); }},
    {"hh", 'N', [](const LocalDateTime& t) { return number(hourOf12HourClock(t.hour), 2); }},
    {"#h", 'O', [](const LocalDateTime& t) { return number(hourOf12HourClock(t.hour), 1); }},
    {"pp", 'P', [](const LocalDateTime& t) { return std::string(t.hour < 12 ? "AM" : "PM"); }},
    {"MM", 'Q', [](const LocalDateTime& t) { return number(t.minute, 2); }},
    {"#M", 'R', [](const LocalDateTime& t) { return number(t.minute, 1); }},
    {"SS", 'T', [](const LocalDateTime& t) { return number(t.second, 2); }},
    {"#S", 'U', [](const LocalDateTime& t) { return number(t.second, 1); }},
}};

constexpr std::array<std::string_view, 4> kEraTokens{"ggg", "gg", "g", "G"};

constexpr bool codesOccurInNoToken() {
    for (const DateToken& code : kDateTokens) {
        if (code.code == kEscape) return false;
        for (const DateToken& token : kDateTokens) {
            if (token.token.find(code.code) != std::string_view::npos) return false;
        }
        for (std::string_view token : kEraTokens) {
            if (token.find(code.code) != std::string_view::npos) return false;
        }
    }
    return true;
}
static_assert(codesOccurInNoToken(), "a placeholder code must not be matched by any token");

bool isAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Trail bytes are 0x40 and above, so trimming ASCII white space never cuts a character.
std::string_view trimAsciiSpace(std::string_view text) {
    while (!text.empty() && isAsciiSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isAsciiSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string protectLiteralText(std::string_view text) {
    return win::sys::cp932ReplaceAll(text, std::string_view(&kEscape, 1), std::string(2, kEscape));
}

std::string placeholderFor(const DateToken& token) { return {kEscape, token.code}; }

std::string replaceDateTokens(std::string text) {
    for (const DateToken& token : kDateTokens) {
        text = win::sys::cp932ReplaceAll(text, token.token, placeholderFor(token));
    }
    return text;
}

std::string replaceEraTokens(std::string text, std::int64_t t) {
    for (std::string_view token : kEraTokens) {
        text = win::sys::cp932ReplaceAll(text, token, protectLiteralText(eraText(token, t)));
    }
    return text;
}

std::string valueOfCode(char code, const LocalDateTime& local) {
    for (const DateToken& token : kDateTokens) {
        if (token.code == code) return token.render(local);
    }
    return {};
}

// Reads the marked text from the left over whole characters: a doubled escape is one literal
// escape character, an escape with a code is that token's value.
std::string fillInValues(std::string_view marked, const LocalDateTime& local) {
    std::string result;
    std::size_t pos = 0;
    while (pos < marked.size()) {
        if (marked[pos] == kEscape && pos + 1 < marked.size()) {
            const char code = marked[pos + 1];
            result += code == kEscape ? std::string(1, kEscape) : valueOfCode(code, local);
            pos += 2;
            continue;
        }
        const std::size_t length = win::sys::cp932CharLength(marked, pos);
        result.append(marked.substr(pos, length));
        pos += length;
    }
    return result;
}

}  // namespace

std::string renderDate(std::int64_t t, std::string_view format) {
    const std::string_view trimmed = trimAsciiSpace(format);
    if (trimmed.empty()) return {};
    std::string text = protectLiteralText(trimmed);
    text = replaceDateTokens(std::move(text));
    text = replaceEraTokens(std::move(text), t);
    text = fillInValues(text, win::sys::localDateTimeOf(t));
    if (text.size() > kMaxDateTextBytes) return {};
    return text;
}

}  // namespace quillmark::compose
