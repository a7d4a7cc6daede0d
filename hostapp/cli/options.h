#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The command line of `quillmark`: a command, then its file and options in GNU style
// ("--name value", "--name=value", "-o PATH", "-oPATH", "--" ends the options). Option values
// stay UTF-8 texts as typed: the dialog, not the parser, judges the numbers, so a bad number
// reaches the user as the dialog's own message. The parser checks only what has no control to
// type into (choices, colours, dates, which options go together).
namespace hostapp::cli {

enum class Command { Number, Preview, Sizes, Fonts, Remove, Help, Version };

enum class Band { Header, Footer };
enum class Alignment { Left, Center, Right };
enum class Subset { All, Even, Odd };
enum class ReplaceMode { FileName, Path };

struct Rgb8 {
    int red = 0, green = 0, blue = 0;
};

struct Replacement {
    std::string pattern;
    std::string replacement;
};

struct Options {
    Command command = Command::Help;
    std::string input;                  // the document (number, preview, sizes)
    std::optional<std::string> output;  // -o: save a copy there, the input stays as it was
    bool stored = false;                // start from the settings stored by earlier sessions

    std::optional<std::string> font;  // display name or font name
    std::optional<std::string> size;
    std::optional<Rgb8> color;
    std::optional<std::string> from, to;
    std::optional<Subset> subset;
    std::optional<Band> band;
    std::optional<Alignment> alignment;
    std::optional<std::string> top, bottom, leftMargin, rightMargin;
    std::optional<std::pair<std::string, std::string>> at;  // left, top of the free position
    bool noRotate = false;
    bool spread = false;
    std::optional<std::string> start, total;
    std::optional<int> style;  // index of the number style in the dialog's list
    std::optional<std::string> format, dateFormat;
    std::optional<std::int64_t> date;  // seconds since 1970 UTC
    std::optional<bool> backup;
    std::optional<std::string> settings, saveSettings;
    std::vector<std::string> files;
    std::optional<bool> serial;
    std::vector<Replacement> replacements;
    std::optional<ReplaceMode> replaceMode;
    bool allowIncomplete = false;  // save even when the reader dropped damaged parts of a document

    // Production runs (production_options.h): a dry run writes nothing; --log writes the job's CSV log.
    bool dryRun = false;
    std::optional<std::string> log;
    // Stamps found again and what follows them
    bool update = false;      // stamped pages lose this host's earlier stamps first
    bool pageLabels = false;  // page labels follow the stamped texts
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // set when options is empty: what is wrong, for a usage message
};

ParseResult parseCommandLine(const std::vector<std::string>& arguments);

// The style names of --style, in the order of the dialog's number style list.
const std::vector<std::string>& styleNames();

// "YYYY-MM-DD HH:MM:SS" (or "YYYY-MM-DD") in local time, as seconds since 1970 UTC.
std::optional<std::int64_t> parseLocalDate(const std::string& text);

// "RRGGBB" in hexadecimal, with or without a leading '#'.
std::optional<Rgb8> parseColor(const std::string& text);

}  // namespace hostapp::cli
