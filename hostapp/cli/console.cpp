/*
 * Formats plug-in messages as lines of text and keeps a one-line progress display on standard
 * error from mixing with them. line() clears any progress line before writing; progress() draws
 * only when standard error is a terminal, and endProgress() erases what it drew.
 */
#include "cli/console.h"

#include <unistd.h>

#include <vector>

namespace hostapp::cli {
namespace {

// CR, LF and CRLF each end one line; trailing spaces and tabs are trimmed and trailing empty lines
// dropped, keeping at least one line. Example: "a\r\nb \n\n" becomes "a", "b ", "", "", then "a",
// "b".
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    for (auto& line : lines) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    }
    while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    return lines;
}

}  // namespace

std::string formatMessage(const std::string& icon, const std::string& text, const std::string& answer) {
    const std::vector<std::string> lines = splitLines(text);
    std::string out = icon + ":";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The first line follows the colon after a space unless it is empty; later lines are
        // indented. Example: icon "information", text "Done\nok" gives "information: Done\n  ok";
        // empty text gives "information:".
        out += (i == 0 ? (lines[i].empty() ? "" : " ") : "\n  ") + lines[i];
    }
    if (!answer.empty()) out += " [" + answer + "]";
    return out;
}

// Whether standard error is a terminal is decided once, at construction.
Console::Console() : terminal_(isatty(STDERR_FILENO) == 1) {}

void Console::line(std::FILE* stream, const std::string& text) {
    endProgress();
    std::fputs(text.c_str(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

void Console::note(const std::string& text) { line(stderr, "quillmark: " + text); }

void Console::progress(const std::string& text) {
    if (!terminal_) return;
    // "\r" returns to column 0 and ESC [K erases to the end of the line, so a shorter text leaves
    // no tail of the previous one.
    std::fprintf(stderr, "\r\x1b[K%s", text.c_str());
    std::fflush(stderr);
    progressShown_ = true;
}

void Console::endProgress() {
    if (!progressShown_) return;
    std::fputs("\r\x1b[K", stderr);
    std::fflush(stderr);
    // Reset so a later line() does not erase again.
    progressShown_ = false;
}

}  // namespace hostapp::cli
