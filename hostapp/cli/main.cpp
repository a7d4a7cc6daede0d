// `quillmark`: the PDF host started without windows for one job from the command line.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cli/console.h"
#include "cli/host_session.h"
#include "cli/job_outcomes.h"
#include "cli/listing_jobs.h"
#include "cli/numbering_job.h"
#include "cli/options.h"
#include "cli/removal_job.h"
#include "cli/temporary_registry.h"
#include "loader/install_layout.h"
#include "tables/host_paths.h"
#include "win/sys/registry.h"
#include "win/sys/save_check.h"

#ifndef QUILLMARK_VERSION
// Used when the build supplies no version, so --version still prints a line.
#define QUILLMARK_VERSION "0"
#endif

namespace {

using namespace hostapp::cli;

// Printed to stdout for --help and to stderr when the program is started with no arguments.
constexpr char kUsage[] = R"(Usage: quillmark COMMAND [FILE] [OPTIONS]

Commands:
  number FILE [OPTIONS]   stamp page numbers into FILE through the page numbering dialog and save it
  preview FILE [OPTIONS]  print the text the first page of the range would get (button 出力文字表示)
  sizes FILE              print the page size list: a heading, then one row per run of equal pages
  fonts                   print the font list: display name, a tab, font name
  remove FILE [-o PATH]   take every stamp quillmark made out of FILE (other content stays) and save it
  gui [FILE]              the interactive host: the document, the plug-in's menus, toolbar and dialogs
  --help, --version

Options of number and preview (each is typed into its control of the dialog, which checks it):
  -o, --output PATH       save a copy there and leave FILE untouched (default: save FILE in place;
                          with -o no backup is made unless --backup is given)
  --font NAME             display name or font name (default: IPAexGothic or a Noto CJK JP face)
  --size POINTS           --color RRGGBB
  --from N, --to N        page range;  --subset all|even|odd
  --header | --footer     --left | --center | --right
  --top, --bottom, --left-margin, --right-margin MM   distances from the paper edge
  --at LEFT,TOP           free position in millimetres from the left and the top
  --no-rotate             do not follow the page rotation;  --spread  two-page spreads
  --start N, --total N    --style arabic|arabic2|arabic3|arabic4|arabic5|arabic6|roman|ROMAN
  --format TEXT           output string, e.g. "- %page% / %total% -" (%date% %fname% %path%)
  --date-format TEXT      --date "YYYY-MM-DD HH:MM:SS" (local time)
  --backup, --no-backup   write a backup copy beside the document first
  --settings FILE         load a settings file first (options given override it)
  --save-settings FILE    save the settings file before the run
  --files FILE...         number these files after FILE (names up to the next option)
  --serial | --batch      one series through all files (default), or each file on its own
  --replace PATTERN REPLACEMENT   rewrite %fname% (or %path%) by a regular expression; repeatable
  --replace-mode fname|path
  --allow-incomplete      save a document even when parts of it could not be read (they are lost)
  --stored                start from the settings stored by earlier sessions (default: built-in)
  --dry-run               run the whole job but write nothing: print what each file would receive
                          ("would save PATH: pages 1-12, ...", "would back up PATH to BACKUP")
  --log FILE              write a CSV log, one line per file of the job (also in a dry run)
  --update                (number) stamped pages lose the stamps quillmark made on them before
  --page-labels           (number) the page labels follow the stamped texts ("VII", "ABC000123")

Messages of the plug-in are printed as "information: ...", "warning: ...", "error: ...".
When the font lacks characters of the stamp, the stamp is made and one "warning: ..." after
the run names the font and those characters. Stamps that leave the visible page or cover text
already on it are made as well; one "warning: ..." after the run names those pages.
The exit status is 0 when the job completed, 1 when it did not, 2 for a bad command line.
The plug-in is loaded from $QUILLMARK_PLUGIN_DIR, else from ../lib/quillmark beside the program
when installed, else from the build's plug-in folder.
)";

// Exit status 2 marks a bad command line, as the usage text states.
int usageError(const std::string& error) {
    std::fprintf(stderr, "quillmark: %s\nTry 'quillmark --help'.\n", error.c_str());
    return 2;
}

// Every path the job hands to the plug-in must come back from it naming the same file.
std::string unsupportedPath(const Options& options) {
    // Collects every path of the job: the input, the extra files, and the output, settings and
    // save-settings paths when given.
    std::vector<std::string> paths{options.input};
    paths.insert(paths.end(), options.files.begin(), options.files.end());
    for (const auto* optional : {&options.output, &options.settings, &options.saveSettings}) {
        if (*optional) paths.push_back(**optional);
    }
    for (const std::string& path : paths) {
        if (path.empty()) continue;
        std::error_code error;
        // Each path is checked in its absolute, normalized form, or as typed if absolute fails;
        // the first reason found is returned, and an empty result means every path passed.
        const std::string absolute = std::filesystem::absolute(path, error).lexically_normal().string();
        if (std::string why = hostapp::tables::unsupportedPathReason(error ? path : absolute); !why.empty()) return why;
    }
    return {};
}

bool isReadOnlyFile(const std::string& path) {
    // A file counts as read-only when it is a regular file and either has no write bit for anyone
    // (mask 0222) or access denies this process write permission; a missing file is not read-only,
    // because stat fails.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ((info.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0);
}

// A file the job would save over that may not be written is refused before anything is stamped.
std::string readOnlyTarget(const Options& options) {
    // Only number and remove save documents, so preview, sizes and fonts skip this check.
    if (options.command != Command::Number && options.command != Command::Remove) return {};
    std::vector<std::string> targets = options.files;
    // With -o the input is only read, so only the extra files are targets; without it the input is
    // saved in place and is checked first.
    if (!options.output) targets.insert(targets.begin(), options.input);
    for (const std::string& path : targets) {
        if (isReadOnlyFile(path)) return "not saved " + path + ": ファイルが読み取り専用です。処理を中断します。";
    }
    return {};
}

// A log that could not be written is refused before anything is stamped.
std::string unwritableLog(const Options& options) {
    if (!options.log) return {};
    // The absolute path is checked, while the failure is worded with the log path as the user
    // typed it.
    const win::sys::SaveResult check = win::sys::checkSaveDestination(absolutePath(*options.log));
    return check.ok() ? std::string() : "the log cannot be written: " + win::sys::describeSaveFailure(check, *options.log);
}

int runCommand(const Options& options, HostSession& session, Console& console) {
    switch (options.command) {
        case Command::Number:
        // Number and preview both go through NumberingJob. Help and version never arrive here,
        // since main answers them before runJob; any other command yields 2.
        case Command::Preview: return NumberingJob(options, session, console).run();
        case Command::Sizes: return runSizes(options.input, session, console);
        case Command::Fonts: return runFonts(session, console);
        case Command::Remove: return runRemoval(options, session, console);
        default: return 2;
    }
}

int runJob(const Options& options) {
    std::unique_ptr<TemporaryRegistry> registry;
    // A temporary registry folder is made unless the run uses stored settings and writes for real,
    // so without --stored the plug-in does not see the settings of earlier sessions.
    if (!options.stored || options.dryRun) {
        // A dry run with the stored settings reads them from a copy, so that nothing it stores lands.
        registry = options.stored ? std::make_unique<TemporaryRegistry>(win::sys::registryFolder())
                                  : std::make_unique<TemporaryRegistry>();
        // An empty folder path means the folder could not be made; the Console does not exist yet,
        // so the message goes straight to stderr.
        if (registry->folder().empty()) {
            std::fputs("quillmark: cannot make a temporary registry folder\n", stderr);
            return 1;
        }
    }
    Console console;
    // The three checks run in order and stop at the first reason, all before the host session and
    // the plug-in are started.
    std::string why = unsupportedPath(options);
    if (why.empty()) why = readOnlyTarget(options);
    if (why.empty()) why = unwritableLog(options);
    if (!why.empty()) {
        console.note(why);
        return 1;
    }
    // The config flags are set before runCommand so that every document the job opens or saves is
    // handled under them.
    HostSession session;
    // One writer per file: a second run on a file this run is numbering is refused at once.
    session.host().config().claimDocuments = options.command == Command::Number || options.command == Command::Remove;
    // These carry --allow-incomplete, --dry-run, --update and --page-labels over to the host.
    session.host().config().allowIncompleteSaves = options.allowIncomplete;
    session.host().config().dryRun = options.dryRun;
    session.host().config().replaceOwnStamps = options.update;
    session.host().config().labelStampedPages = options.pageLabels;
    const int status = runCommand(options, session, console);
    // Everything is saved and reported; the process ends with this function.
    session.host().documents().keepDocumentsUntilExit();
    return status;
}

// The interactive host is a program of its own (it needs Qt); `quillmark gui` hands over to it.
int launchInteractiveHost(int argc, char** argv) {
    std::error_code error;
    // The GUI program is looked for beside this executable, found through the /proc/self/exe link.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path gui = self.parent_path() / "quillmark-gui";
    // The program name becomes quillmark-gui and every argument after gui is passed on; the list
    // ends with nullptr, as execv requires.
    std::vector<char*> arguments{const_cast<char*>("quillmark-gui")};
    for (int i = 2; i < argc; ++i) arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    ::execv(gui.c_str(), arguments.data());
    // execv returns only when it fails, so reaching this line means the GUI was not started.
    std::fprintf(stderr, "quillmark: the interactive host %s cannot be started (is Qt 6 installed?)\n", gui.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Runs before any command, gui included.
    hostapp::loader::useInstalledDataFolder();
    // gui is checked before parsing so that its arguments are passed through untouched instead of
    // being judged by the command-line parser.
    if (argc >= 2 && std::string(argv[1]) == "gui") {
        return launchInteractiveHost(argc, argv);
    }
    const ParseResult parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        // With no arguments at all, the whole usage text is shown instead of the parser's error.
        if (argc < 2) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        return usageError(parsed.error);
    }
    // Help and version are answered here without starting a host session; every other command
    // becomes a job.
    switch (parsed.options->command) {
        case Command::Help: std::fputs(kUsage, stdout); return 0;
        case Command::Version: std::printf("quillmark %s\n", QUILLMARK_VERSION); return 0;
        default: return runJob(*parsed.options);
    }
}
