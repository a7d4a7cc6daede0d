/*
 * Turns each recorded entry into one readable line and gathers those lines for a transcript.
 * line() picks a verb by kind and adds the dialog's id and quoted caption where the kind has one.
 * It sends every free text through oneLine, so an embedded newline cannot split an entry. lines()
 * and text() call line() on each entry in recorded order, and entriesOf() copies out the entries
 * of one kind.
 */
#include "win/ui/scripted/transcript.h"

#include "win/ui/message_box.h"

namespace win::ui {
namespace {

// Control characters as the escapes a reader expects, so that every entry stays on one line.
std::string oneLine(const std::string& text) {
    // Only newline, carriage return and tab are escaped; every other byte, quotes and backslashes
    // included, is copied unchanged.
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: out += c;
        }
    }
    return out;
}

std::string quoted(const std::string& text) {
    return "\"" + oneLine(text) + "\"";
}

}  // namespace

std::string messageBoxResultWord(int result) {
    switch (result) {
        case kIdOk: return "ok";
        case kIdCancel: return "cancel";
        case kIdYes: return "yes";
        case kIdNo: return "no";
        // Any other value is written as its decimal number, so a result of 42 reads "42".
        default: return std::to_string(result);
    }
}

std::string TranscriptEntry::line() const {
    using K = Kind;
    // For dialog 5 captioned Find this is: 5 "Find", giving for instance: open 5 "Find"
    // owner=none.
    const std::string where = std::to_string(dialogId) + " " + quoted(dialog);
    switch (kind) {
        case K::DialogOpened: return "open " + where + " owner=" + owner;
        case K::DialogClosed: return "close " + where + " result=" + std::to_string(result);
        case K::MessageBox:
            return "message [" + icon + "] " + quoted(title) + " owner=" + owner + " buttons=" + buttons + ": " +
                   quoted(text) + " -> " + messageBoxResultWord(result);
        case K::Focus: return "focus " + where + " " + std::to_string(controlId);
        case K::Text: return "text " + where + " " + std::to_string(controlId) + ": " + quoted(text);
        case K::Chooser: return "chooser " + title + " -> " + oneLine(text);
        case K::Failure: return "failure: " + oneLine(text);
    }
    // Reached only for a kind value outside the listed enumerators, which yields an empty line.
    return {};
}

std::vector<TranscriptEntry> Transcript::entriesOf(TranscriptEntry::Kind kind) const {
    std::vector<TranscriptEntry> found;
    for (const auto& entry : entries_) {
        if (entry.kind == kind) {
            found.push_back(entry);
        }
    }
    return found;
}

std::vector<std::string> Transcript::lines() const {
    std::vector<std::string> lines;
    for (const auto& entry : entries_) {
        lines.push_back(entry.line());
    }
    return lines;
}

std::string Transcript::text() const {
    std::string text;
    for (const auto& entry : entries_) {
        text += entry.line() + "\n";
    }
    return text;
}

}  // namespace win::ui
