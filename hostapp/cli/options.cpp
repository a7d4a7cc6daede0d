/*
 * Turns a command line into an Options value. Parser takes the first argument as the command, then
 * walks the rest: each option goes through the numberingOptions table, where a row pairs a long
 * name, an optional short letter, how many values it takes and an Apply function that writes them
 * into Options. Operands are gathered along the way and checked per command after the walk.
 * checkCombinations then refuses options that go together only in some ways, finishing with the
 * production checks. The first error text from any step ends the parse, and that text becomes the
 * usage message.
 */
#include "cli/options.h"

#include <cctype>
#include <cstdlib>
#include <functional>

#include "cli/production_options.h"
#include "win/sys/local_time.h"

namespace hostapp::cli {
namespace {

// None takes no value; One takes the attached or the next argument; Two takes two, and an attached
// value counts as the first; UpToNextOption takes arguments until one that looks like an option.
enum class Arity { None, One, Two, UpToNextOption };

using Values = std::vector<std::string>;
// Applies an option's values; answers an error text, empty when they were taken.
using Apply = std::function<std::string(Options&, const Values&)>;

// One row of the option table; apply is called once for each time the option appears, with the
// values collect gathered.
struct OptionDefinition {
    const char* name;  // without the leading "--"
    char shortName;    // 0: none
    Arity arity;
    Apply apply;
};

// Stores a fixed value and ignores the values. Options that share a member, such as --header and
// --footer, overwrite each other, so the later one wins: "--header --footer" leaves band as
// Footer.
template <class T>
Apply setTo(std::optional<T> Options::*member, T value) {
    return [member, value](Options& o, const Values&) {
        o.*member = value;
        return std::string();
    };
}

// Stores the single value as typed, which collect guarantees for Arity::One; a repeated option
// keeps the last value.
Apply text(std::optional<std::string> Options::*member) {
    return [member](Options& o, const Values& v) {
        o.*member = v[0];
        return std::string();
    };
}

// Only ever sets the member; no option clears it again.
Apply flag(bool Options::*member) {
    return [member](Options& o, const Values&) {
        o.*member = true;
        return std::string();
    };
}

// The value must equal one of the names exactly, case included, and take receives its index. The
// list order therefore has to follow the enum or dialog order: "--subset odd" gives index 2, which
// is Subset::Odd.
Apply choice(std::string optionName, std::vector<std::string> names, std::function<void(Options&, int)> take) {
    return [=](Options& o, const Values& v) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (v[0] == names[i]) {
                take(o, static_cast<int>(i));
                return std::string();
            }
        }
        // On a mismatch, the names are joined with '|' for the message, e.g. "--subset takes
        // all|even|odd, not 'x'".
        std::string list;
        for (const auto& name : names) list += (list.empty() ? "" : "|") + name;
        return "--" + optionName + " takes " + list + ", not '" + v[0] + "'";
    };
}

// Built once, on the first call. Lookups search it linearly by name, so row order matters only to
// those searches.
const std::vector<OptionDefinition>& numberingOptions() {
    static const std::vector<OptionDefinition> definitions{
        {"output", 'o', Arity::One, text(&Options::output)},
        {"stored", 0, Arity::None, flag(&Options::stored)},
        {"font", 0, Arity::One, text(&Options::font)},
        {"size", 0, Arity::One, text(&Options::size)},
        {"color", 0, Arity::One,
         [](Options& o, const Values& v) {
             // A failed parse still stores the empty result, but the error returned ends the
             // parse.
             o.color = parseColor(v[0]);
             return o.color ? std::string() : "--color takes RRGGBB in hexadecimal, not '" + v[0] + "'";
         }},
        {"from", 0, Arity::One, text(&Options::from)},
        {"to", 0, Arity::One, text(&Options::to)},
        {"subset", 0, Arity::One,
         choice("subset", {"all", "even", "odd"}, [](Options& o, int i) { o.subset = static_cast<Subset>(i); })},
        {"header", 0, Arity::None, setTo(&Options::band, Band::Header)},
        {"footer", 0, Arity::None, setTo(&Options::band, Band::Footer)},
        {"left", 0, Arity::None, setTo(&Options::alignment, Alignment::Left)},
        {"center", 0, Arity::None, setTo(&Options::alignment, Alignment::Center)},
        {"right", 0, Arity::None, setTo(&Options::alignment, Alignment::Right)},
        {"top", 0, Arity::One, text(&Options::top)},
        {"bottom", 0, Arity::One, text(&Options::bottom)},
        {"left-margin", 0, Arity::One, text(&Options::leftMargin)},
        {"right-margin", 0, Arity::One, text(&Options::rightMargin)},
        {"at", 0, Arity::One,
         [](Options& o, const Values& v) {
             // Splits at the first comma only: "12,30" gives ("12", "30") and "1,2,3" gives ("1",
             // "2,3"). The dialog judges the numbers.
             const auto comma = v[0].find(',');
             if (comma == std::string::npos) return "--at takes LEFT,TOP in millimetres, not '" + v[0] + "'";
             o.at = std::make_pair(v[0].substr(0, comma), v[0].substr(comma + 1));
             return std::string();
         }},
        {"no-rotate", 0, Arity::None, flag(&Options::noRotate)},
        {"spread", 0, Arity::None, flag(&Options::spread)},
        {"start", 0, Arity::One, text(&Options::start)},
        {"total", 0, Arity::One, text(&Options::total)},
        {"style", 0, Arity::One, choice("style", styleNames(), [](Options& o, int i) { o.style = i; })},
        {"format", 0, Arity::One, text(&Options::format)},
        {"date-format", 0, Arity::One, text(&Options::dateFormat)},
        {"date", 0, Arity::One,
         [](Options& o, const Values& v) {
             // parseLocalDate checks the form and the calendar day. atoi then reads the leading
             // digits up to the first '-', so "2024-05-01" gives 2024 for the range check.
             o.date = parseLocalDate(v[0]);
             if (!o.date) return "--date takes \"YYYY-MM-DD HH:MM:SS\", not '" + v[0] + "'";
             // The dialog's calendar offers no other years.
             const int year = std::atoi(v[0].c_str());
             if (year < 1970 || year > 3000) return "--date lies between 1970-01-01 and 3000-12-31, not '" + v[0] + "'";
             return std::string();
         }},
        {"backup", 0, Arity::None, setTo(&Options::backup, true)},
        {"no-backup", 0, Arity::None, setTo(&Options::backup, false)},
        {"settings", 0, Arity::One, text(&Options::settings)},
        {"save-settings", 0, Arity::One, text(&Options::saveSettings)},
        {"files", 0, Arity::UpToNextOption,
         [](Options& o, const Values& v) {
             // "--files --stored" collects no value, so it lands here. Repeated --files options
             // append to the list in order.
             if (v.empty()) return std::string("--files takes one or more file names");
             o.files.insert(o.files.end(), v.begin(), v.end());
             return std::string();
         }},
        {"allow-incomplete", 0, Arity::None,
         [](Options& o, const Values&) {
             // One of the two options that `remove` accepts, see appliesToCommand.
             o.allowIncomplete = true;
             return std::string();
         }},
        {"serial", 0, Arity::None, setTo(&Options::serial, true)},
        {"batch", 0, Arity::None, setTo(&Options::serial, false)},
        {"replace", 0, Arity::Two,
         [](Options& o, const Values& v) {
             // Pairs are kept in the order they were given.
             o.replacements.push_back({v[0], v[1]});
             return std::string();
         }},
        {"replace-mode", 0, Arity::One,
         choice("replace-mode", {"fname", "path"},
                [](Options& o, int i) { o.replaceMode = static_cast<ReplaceMode>(i); })},
        // Production runs.
        {"dry-run", 0, Arity::None, flag(&Options::dryRun)},
        {"log", 0, Arity::One, text(&Options::log)},
        // Stamps found again
        {"update", 0, Arity::None, flag(&Options::update)},
        {"page-labels", 0, Arity::None, flag(&Options::pageLabels)},
    };
    return definitions;
}

// Compares whole names only, so an abbreviated long option is unknown.
const OptionDefinition* findLong(const std::string& name) {
    for (const auto& known : numberingOptions()) {
        if (name == known.name) return &known;
    }
    return nullptr;
}

// Rows without a letter are skipped, so only rows that declare one can match.
const OptionDefinition* findShort(char name) {
    for (const auto& known : numberingOptions()) {
        if (known.shortName != 0 && known.shortName == name) return &known;
    }
    return nullptr;
}

// A lone "-" is an operand. Anything longer that starts with '-', "-5" included, counts as an
// option, but only UpToNextOption and the main loop look at this: One and Two take the next
// argument whatever it looks like.
bool looksLikeOption(const std::string& argument) { return argument.size() > 1 && argument[0] == '-'; }

// Only the first argument is matched here. "--help", "-h" and "--version" are also accepted as
// command words.
std::optional<Command> commandNamed(const std::string& name) {
    if (name == "number") return Command::Number;
    if (name == "preview") return Command::Preview;
    if (name == "sizes") return Command::Sizes;
    if (name == "fonts") return Command::Fonts;
    if (name == "remove") return Command::Remove;
    if (name == "help" || name == "--help" || name == "-h") return Command::Help;
    if (name == "version" || name == "--version") return Command::Version;
    return std::nullopt;
}

// `remove` takes only where to save and whether a damaged document may be saved.
bool appliesToCommand(const std::string& name, Command command) {
    // Sizes, Fonts, Help and Version accept no option, so "fonts --stored" answers "--stored does
    // not apply to this command".
    if (command == Command::Remove) return name == "output" || name == "allow-incomplete";
    return command == Command::Number || command == Command::Preview;
}

// Options that go together only in some ways; the dialog would refuse them silently otherwise.
std::string checkCombinations(const Options& o) {
    // These run after every option has been read, so the order on the command line does not change
    // the outcome.
    if (o.command != Command::Number && o.command != Command::Remove && o.output) {
        return "-o/--output applies to the number and remove commands only";
    }
    if (o.command != Command::Number && (o.update || o.pageLabels)) {
        return "--update and --page-labels apply to the number command only";
    }
    // serial is set by either --serial or --batch.
    if (o.serial && o.files.empty()) return "--serial and --batch apply with --files only";
    // With a file list, the dialog empties these controls itself, so a value given for them could
    // not be typed in.
    if (!o.files.empty() && (o.to || o.total)) {
        return "--to and --total do not apply with --files: the dialog empties them (last page, page count)";
    }
    if (o.replaceMode && o.replacements.empty()) return "--replace-mode applies with --replace only";
    return checkProductionOptions(o);
}

// Keeps a reference to the arguments, so the vector must outlive the parser. next_ is shared by
// run and collect: collect advances it past the values it consumes.
class Parser {
public:
    explicit Parser(const std::vector<std::string>& arguments) : args_(arguments) {}

    // Options and operands may interleave, and "--" makes every later argument an operand. An
    // error stops the walk at once, so "number --bogus --help" fails, while "number --help
    // --bogus" answers Help.
    ParseResult run() {
        if (args_.empty()) return fail("no command given");
        const auto command = commandNamed(args_[0]);
        if (!command) return fail("unknown command '" + args_[0] + "'");
        options_.command = *command;
        std::vector<std::string> operands;
        bool optionsEnded = false;
        for (next_ = 1; next_ < args_.size();) {
            const std::string argument = args_[next_++];
            if (optionsEnded || !looksLikeOption(argument)) {
                operands.push_back(argument);
            } else if (argument == "--") {
                optionsEnded = true;
            } else if (argument == "--help" || argument == "-h") {
                // Everything parsed so far is dropped, so help is answered whatever else was given
                // before it.
                options_ = Options{};
                options_.command = Command::Help;
                return {options_, {}};
            } else if (std::string error = option(argument); !error.empty()) {
                return fail(error);
            }
        }
        // Operands are checked only after the walk, so the FILE may stand before, between or after
        // the options.
        if (std::string error = takeOperands(operands); !error.empty()) return fail(error);
        if (std::string error = checkCombinations(options_); !error.empty()) return fail(error);
        return {options_, {}};
    }

private:
    ParseResult fail(std::string error) { return {std::nullopt, std::move(error)}; }

    // number, preview, sizes and remove need exactly one FILE, which becomes input; every other
    // command takes none.
    std::string takeOperands(const std::vector<std::string>& operands) {
        switch (options_.command) {
            case Command::Number:
            case Command::Preview:
            case Command::Sizes:
            case Command::Remove:
                if (operands.size() != 1) return "give exactly one FILE";
                options_.input = operands[0];
                return {};
            default:
                return operands.empty() ? std::string() : "unexpected argument '" + operands[0] + "'";
        }
    }

    // "--size=12" gives the name "size" with "12" attached, and "-oout.pdf" gives 'o' with
    // "out.pdf" attached. shown is the option without its value and is used in every message.
    std::string option(const std::string& argument) {
        const OptionDefinition* known = nullptr;
        std::optional<std::string> attached;  // "--name=value" or "-oVALUE"
        std::string shown = argument;
        if (argument.rfind("--", 0) == 0) {
            const auto equals = argument.find('=');
            // The name starts at index 2, so its length is equals - 2; with no '=', it runs to the
            // end.
            const std::string name = argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
            if (equals != std::string::npos) attached = argument.substr(equals + 1);
            known = findLong(name);
            shown = "--" + name;
        } else {
            known = findShort(argument[1]);
            if (argument.size() > 2) attached = argument.substr(2);
            shown = argument.substr(0, 2);
        }
        // An unknown name and a known one that the command does not accept get different messages.
        if (known == nullptr || !appliesToCommand(known->name, options_.command)) {
            return known == nullptr ? "unknown option '" + shown + "'" : shown + " does not apply to this command";
        }
        Values values;
        if (std::string error = collect(*known, shown, attached, values); !error.empty()) return error;
        return known->apply(options_, values);
    }

    // Fills values for the arity, consuming following arguments through next_. The error names the
    // option as shown.
    std::string collect(const OptionDefinition& known, const std::string& shown, const std::optional<std::string>& attached,
                        Values& values) {
        switch (known.arity) {
            case Arity::None:
                // "--stored=yes" answers "--stored takes no value".
                return attached ? shown + " takes no value" : std::string();
            case Arity::One:
                if (attached) {
                    values.push_back(*attached);
                } else if (next_ < args_.size()) {
                    values.push_back(args_[next_++]);
                } else {
                    return shown + " needs a value";
                }
                return {};
            case Arity::Two:
                // "--replace=a b" gives {"a", "b"}. When the arguments run out first, the option
                // fails with "needs two values".
                if (attached) values.push_back(*attached);
                while (values.size() < 2 && next_ < args_.size()) values.push_back(args_[next_++]);
                return values.size() == 2 ? std::string() : shown + " needs two values";
            case Arity::UpToNextOption:
                if (attached) values.push_back(*attached);
                while (next_ < args_.size() && !looksLikeOption(args_[next_])) values.push_back(args_[next_++]);
                return {};
        }
        // Reached by no listed arity; it keeps every path returning a value.
        return {};
    }

    const std::vector<std::string>& args_;
    std::size_t next_ = 0;
    Options options_;
};

// Reads exactly count decimal digits starting at at: "2024-" at 0 with count 4 gives 2024. It
// fails when they run past the end or one is not a digit, and value may already be partly written
// by then.
bool digitsAt(const std::string& text, std::size_t at, std::size_t count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// Accepts either letter case and answers -1 for any other character.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// The index of a name is what --style stores, so this order must follow the dialog's list.
const std::vector<std::string>& styleNames() {
    static const std::vector<std::string> names{"arabic",  "arabic2", "arabic3", "arabic4",
                                                "arabic5", "arabic6", "roman",   "ROMAN"};
    return names;
}

// The date sits at fixed places, with '-' at 4 and 7. A time is allowed only as a full
// 19-character text with ' ' or 'T' at 10 and ':' at 13 and 16; any other length fails.
std::optional<std::int64_t> parseLocalDate(const std::string& text) {
    win::sys::LocalDateTime local;
    const bool dateOk = text.size() >= 10 && text[4] == '-' && text[7] == '-' && digitsAt(text, 0, 4, local.year) &&
                        digitsAt(text, 5, 2, local.month) && digitsAt(text, 8, 2, local.day);
    if (!dateOk) return std::nullopt;
    if (text.size() != 10) {
        const bool timeOk = text.size() == 19 && (text[10] == ' ' || text[10] == 'T') && text[13] == ':' &&
                            text[16] == ':' && digitsAt(text, 11, 2, local.hour) &&
                            digitsAt(text, 14, 2, local.minute) && digitsAt(text, 17, 2, local.second);
        if (!timeOk) return std::nullopt;
    }
    // February is given 29 days here, and the leap test below refuses the 29th in other years.
    static constexpr int kDaysInMonth[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000-02-29 passes, while 1900-02-29 fails because 1900 is divisible by 100 but not by 400.
    const bool leap = (local.year % 4 == 0 && local.year % 100 != 0) || local.year % 400 == 0;
    // Seconds stop at 59, so no leap second is accepted.
    if (local.month < 1 || local.month > 12 || local.day < 1 || local.day > kDaysInMonth[local.month - 1] ||
        (local.month == 2 && local.day == 29 && !leap) || local.hour > 23 || local.minute > 59 || local.second > 59) {
        return std::nullopt;
    }
    return win::sys::pointInTimeOf(local);
}

// The '#' is optional, and exactly six hex digits follow in either case: "#1A2b3C" gives red 26,
// green 43, blue 60.
std::optional<Rgb8> parseColor(const std::string& text) {
    const std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (hex.size() != 6) return std::nullopt;
    int channel[3];
    for (int i = 0; i < 3; ++i) {
        const int high = hexDigit(hex[2 * i]);
        const int low = hexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        channel[i] = high * 16 + low;
    }
    return Rgb8{channel[0], channel[1], channel[2]};
}

// The parser lives only for this call, while arguments is still alive.
ParseResult parseCommandLine(const std::vector<std::string>& arguments) { return Parser(arguments).run(); }

}  // namespace hostapp::cli
