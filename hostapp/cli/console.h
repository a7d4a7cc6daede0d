#pragma once

#include <cstdio>
#include <string>

// The terminal side of a job: messages of the plug-in as lines of UTF-8 text with their icon as
// a word, the command line's own notes, and a progress line that rewrites itself on standard
// error when that is a terminal.
namespace hostapp::cli {

// "information: first line" with the following lines indented; line ends of any kind become
// "\n", trailing blanks of each line are dropped. A question shows its answer: " [yes]".
std::string formatMessage(const std::string& icon, const std::string& text, const std::string& answer = "");

class Console {
public:
    Console();

    // Writes a whole line to `stream`, clearing the progress line first.
    void line(std::FILE* stream, const std::string& text);
    // A note of the command line itself on standard error: "quillmark: text".
    void note(const std::string& text);
    // Shows `text` as the progress line (only when standard error is a terminal).
    void progress(const std::string& text);
    // Clears the progress line, if one is shown.
    void endProgress();

private:
    bool terminal_;
    bool progressShown_ = false;
};

}  // namespace hostapp::cli
