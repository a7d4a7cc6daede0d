/*
 * Runs the number and preview commands by scripting the plug-in's page numbering dialog the way a
 * person would. run loads the plug-in, opens the input, and installs handlers for messages, focus
 * changes and stamp progress. It queues planOpening, then runs the menu item. Each plan step runs
 * while the dialog is in front and queues the next (planOptions, gate, start), while abandon
 * clears the script and closes the dialog. The flags phase_, problem_, completed_, badOption_ and
 * awaitingFocus_ are shared by the plan steps and the message handlers. After the run, each job
 * file's outcome is reported and optionally logged.
 */
#include "cli/numbering_job.h"

#include <filesystem>
#include <map>

#include "cli/dialog_controls.h"
#include "cli/font_entries.h"
#include "cli/job_progress.h"
#include "tables/missing_glyph_warning.h"
#include "win/sys/cp932.h"
#include "win/ui/dialog.h"
#include "win/ui/message_box.h"
#include "win/ui/scripted/transcript.h"

namespace hostapp::cli {
namespace {

namespace c = controls;

// The run ends with one of two completion messages; both begin with these words.
constexpr char kCompletionPrefix[] = "ページナンバリングが完了しました。";

// The option whose control a refusal puts the focus on.
const std::map<int, std::string>& optionOfControl() {
    // Maps control ids to the option names a user types; controls without an option are left out,
    // so focusMoved stays silent for them.
    static const std::map<int, std::string> names{
        {c::kFontList, "--font"},    {c::kSize, "--size"},         {c::kFromPage, "--from"},
        {c::kToPage, "--to"},        {c::kPosLeft, "--at (LEFT)"}, {c::kPosTop, "--at (TOP)"},
        {c::kTop, "--top"},          {c::kBottom, "--bottom"},     {c::kLeft, "--left-margin"},
        {c::kRight, "--right-margin"}, {c::kStart, "--start"},     {c::kTotal, "--total"},
        {c::kPageType, "--style"},   {c::kFormat, "--format"},     {c::kDateFormat, "--date-format"},
    };
    return names;
}

// Paths handed to the plug-in's choosers: absolute, in the plug-in's code page.
std::string chooserPath(const std::string& utf8Path) {
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(utf8Path, error);
    // If absolute fails, the path is used as given; either way it is normalized and converted from
    // UTF-8 to CP932 for the plug-in.
    if (error) path = utf8Path;
    return win::sys::utf8ToCp932(path.lexically_normal().string());
}

// rfind starting at position 0 can only match at the start, so this is true exactly when text
// begins with prefix; an empty prefix always matches.
bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

NumberingJob::NumberingJob(const Options& options, HostSession& session, Console& console)
    : options_(options), session_(session), console_(console) {}

int NumberingJob::run() {
    if (std::string why = session_.loadPlugin(); !why.empty()) {
        console_.note("cannot load the plug-in: " + why);
        return 1;
    }
    if (std::string why = session_.openDocument(options_.input); !why.empty()) {
        console_.note("cannot open " + options_.input + ": " + why);
        // A failed open of the input is still reported (and logged) as the job's outcome for
        // number, but not for preview.
        if (!isPreview()) reportOutcome(why);
        return 1;
    }
    if (options_.dryRun) console_.note("dry run: no file is written; the plug-in's messages tell what a real run would do");
    CliBackend& ui = session_.ui();
    ui.onMessage([this](const CliBackend::Message& m) { showMessage(m); });
    ui.onFocus([this](int dialogId, int controlId) { focusMoved(dialogId, controlId); });
    // progress is a local captured by reference, which is why the stamp handler is reset to empty
    // right after runMenuItem.
    const JobProgress progress(jobFiles());
    session_.host().stampedTexts().onStamp(
        [&](const tables::StampedDocument& d, const tables::StampedText& s) { console_.progress(progress.lineFor(d, s)); });
    // Only the first step is queued here; it queues the rest once the dialog appears.
    ui.script().in(c::kPageNumberingDialog).inspect([this](win::ui::Dialog& d) { planOpening(d); });

    const bool ran = session_.runMenuItem(c::kMenuPageNumbering);
    session_.host().stampedTexts().onStamp({});
    console_.endProgress();
    for (const std::string& alert : session_.takeAlerts()) console_.line(stdout, formatMessage("alert", alert));
    showMissingGlyphWarnings();
    if (!ran) {
        console_.note("the plug-in offers no page numbering command");
        return 1;
    }
    // A font name that matched no entry exits with 2, like a bad command line, before any outcome
    // is reported.
    if (badOption_) return 2;
    if (isPreview()) {
        if (!completed_) console_.note("no preview was shown");
        return completed_ ? 0 : 1;
    }
    // completed_ is set only when the completion message was seen; saveActiveDocument then returns
    // empty for a save, or the reason it failed.
    std::string activeOutcome = "the run did not complete";
    if (completed_) activeOutcome = session_.saveActiveDocument(options_.output);
    return reportOutcome(activeOutcome);
}

// The last lines say, for every file of the job in list order, whether it was saved (or in a dry
// run, what it would receive); a file the plug-in saved before the run stopped counts as saved.
int NumberingJob::reportOutcome(const std::string& activeOutcome) {
    const std::vector<FileOutcome> outcomes = fileOutcomes(activeOutcome);
    bool allSaved = true;
    for (const FileOutcome& outcome : outcomes) {
        for (const std::string& line : outcomeLines(session_.host(), outcome, options_.dryRun)) console_.note(line);
        allSaved = allSaved && outcome.saved;
    }
    // Every outcome is printed before the log is written; the status is 0 only when the log
    // succeeded (or none was asked for) and every file was saved.
    return writeLog(outcomes) && allSaved ? 0 : 1;
}

std::vector<FileOutcome> NumberingJob::fileOutcomes(const std::string& activeOutcome) const {
    // The active document's entry names the output path when -o is given, else the input,
    // alongside the absolute input and target paths.
    const std::string active = options_.output.value_or(options_.input);
    std::vector<FileOutcome> outcomes{
        {active, absolutePath(options_.input), absolutePath(active), activeOutcome.empty(), activeOutcome}};
    for (const std::string& file : options_.files) {
        // Each extra file is judged by the last save of it: no record means the run stopped before
        // reaching it, and a failed record supplies its error.
        const tables::SaveRecord* record = lastSaveOf(file);
        const bool saved = record != nullptr && record->saved;
        const std::string why = saved ? "" : record != nullptr ? record->error : "the run stopped before this file";
        outcomes.push_back({file, absolutePath(file), absolutePath(file), saved, why});
    }
    return outcomes;
}

bool NumberingJob::writeLog(const std::vector<FileOutcome>& outcomes) {
    if (!options_.log) return true;
    const std::string why =
        tables::writeRunLog(absolutePath(*options_.log), runLogRows(session_.host(), outcomes), options_.dryRun);
    if (why.empty()) return true;
    console_.note("the log was not written: " + why);
    return false;
}

std::vector<std::string> NumberingJob::jobFiles() const {
    std::vector<std::string> files{absolutePath(options_.input)};
    for (const std::string& file : options_.files) files.push_back(absolutePath(file));
    return files;
}

const tables::SaveRecord* NumberingJob::lastSaveOf(const std::string& file) const {
    const std::vector<tables::SaveRecord>& saves = session_.host().saves();
    std::error_code error;
    const std::string absolute = std::filesystem::absolute(file, error).lexically_normal().string();
    // Searches from the newest save back, so a file saved twice reports its latest result.
    for (auto record = saves.rbegin(); record != saves.rend(); ++record) {
        std::error_code different;
        if (!record->copyOf.empty()) continue;  // a backup or a copy, not a save of the file itself
        // Matches by normalized absolute path or by file identity; the error-code form of
        // equivalent returns false instead of throwing when a file is missing.
        if (record->path == absolute || std::filesystem::equivalent(record->path, file, different)) return &*record;
    }
    return nullptr;
}

// ---- The steps, planned while the dialog is in front

void NumberingJob::planOpening(win::ui::Dialog&) {
    phase_ = Phase::Preparing;
    // Counts the step failures that already exist, so gate reports only those raised by this run's
    // steps.
    failuresSeen_ = session_.ui().failures().size();
    auto& script = session_.ui().script().in(c::kPageNumberingDialog);
    // A settings file comes first, so that the options given with it override what it holds.
    if (options_.settings) {
        script.click(c::kLoadSettingsFile).answerFiles({chooserPath(*options_.settings)});
    }
    // Options are planned in a second inspection after the settings file is loaded, so they read
    // the dialog as the file left it.
    script.in(c::kPageNumberingDialog).inspect([this](win::ui::Dialog& d) { planOptions(d); });
}

void NumberingJob::planOptions(win::ui::Dialog& dialog) {
    auto& script = session_.ui().script().in(c::kPageNumberingDialog);
    // An unknown font abandons the run before any other step is queued; pickFont has already set
    // badOption_.
    if (!pickFont(dialog)) {
        abandon(dialog);
        return;
    }
    if (options_.size) type(c::kSize, *options_.size);
    if (options_.color) {
        // The colour is given through the colour chooser the button opens, one byte per channel.
        script.in(c::kPageNumberingDialog).click(c::kColorButton);
        script.answerColor({static_cast<std::uint8_t>(options_.color->red), static_cast<std::uint8_t>(options_.color->green),
                            static_cast<std::uint8_t>(options_.color->blue)});
    }
    if (options_.from) type(c::kFromPage, *options_.from);
    if (options_.to) type(c::kToPage, *options_.to);
    if (options_.subset) script.in(c::kPageNumberingDialog).pickItem(c::kSubset, static_cast<int>(*options_.subset));
    planPosition(dialog);
    if (options_.noRotate) setCheck(dialog, c::kRotate, true);
    if (options_.spread) setCheck(dialog, c::kSpread, true);
    if (options_.start) type(c::kStart, *options_.start);
    if (options_.total) type(c::kTotal, *options_.total);
    if (options_.style) script.in(c::kPageNumberingDialog).pickItem(c::kPageType, *options_.style);
    if (options_.format) type(c::kFormat, *options_.format);
    if (options_.dateFormat) type(c::kDateFormat, *options_.dateFormat);
    if (options_.date) script.in(c::kPageNumberingDialog).pickDate(c::kDatePicker, *options_.date);
    // With -o the input stays untouched, so a backup beside it is only asked for explicitly.
    const bool wantBackup = options_.backup.value_or(options_.output ? false : dialog.isButtonChecked(c::kBackup) != 0);
    setCheck(dialog, c::kBackup, wantBackup);
    planFileList(dialog);
    planReplacements(dialog);
    // gate is queued last, so it runs after every step above has been tried.
    session_.ui().script().in(c::kPageNumberingDialog).inspect([this](win::ui::Dialog& d) { gate(d); });
}

bool NumberingJob::pickFont(win::ui::Dialog& dialog) {
    const std::vector<FontEntry> entries = readFontEntries(dialog, c::kFontList);
    std::optional<FontEntry> chosen;
    if (options_.font) {
        chosen = findFontEntry(entries, win::sys::utf8ToCp932(*options_.font));
        if (!chosen) {
            console_.note("no installed font is named '" + *options_.font + "' (quillmark fonts lists them)");
            badOption_ = true;
            return false;
        }
    } else if (dialog.currentSelection(c::kFontList) < 0) {
        chosen = defaultJapaneseFont(entries);
        if (chosen) {
            console_.note("font " + win::sys::cp932ToUtf8(chosen->displayName) + " (" +
                          win::sys::cp932ToUtf8(chosen->fontName) + ")");
        }
    }
    if (chosen) session_.ui().script().in(c::kPageNumberingDialog).pickItem(c::kFontList, chosen->index);
    return true;
}

// Distances are typed while the band or alignment they belong to is selected (a person does the
// same: the other fields are disabled), then the wanted band and alignment are selected.
void NumberingJob::planPosition(win::ui::Dialog& dialog) {
    auto& script = session_.ui().script().in(c::kPageNumberingDialog);
    const Options& o = options_;
    // Any band, alignment or margin option selects the normal position mode; --at then switches to
    // free position, so both may be given and the free position is set last.
    const bool normal = o.band || o.alignment || o.top || o.bottom || o.leftMargin || o.rightMargin;
    bool free = dialog.isButtonChecked(c::kFreePosition) != 0;
    if (normal) {
        if (free) {
            script.click(c::kFreePosition);
            free = false;
        }
        const int band = o.band ? (*o.band == Band::Header ? c::kHeader : c::kFooter)
                                : (dialog.checkedRadioButton(c::kHeader, c::kFooter) == c::kFooter ? c::kFooter
                                                                                                   : c::kHeader);
        const int current = dialog.checkedRadioButton(c::kAlignLeft, c::kAlignRight);
        // A current value of 0 means no alignment radio is checked, in which case left is used.
        const int alignment = !o.alignment ? (current != 0 ? current : c::kAlignLeft)
                              : *o.alignment == Alignment::Left   ? c::kAlignLeft
                              : *o.alignment == Alignment::Center ? c::kAlignCenter
                                                                  : c::kAlignRight;
        const std::pair<const std::optional<std::string>*, std::pair<int, int>> distances[] = {
            {&o.top, {c::kHeader, c::kTop}},
            {&o.bottom, {c::kFooter, c::kBottom}},
            {&o.leftMargin, {c::kAlignLeft, c::kLeft}},
            {&o.rightMargin, {c::kAlignRight, c::kRight}},
        };
        // Example: --bottom 10 clicks the footer radio, then types 10 into the bottom field.
        for (const auto& [value, ids] : distances) {
            if (*value) {
                script.click(ids.first);
                type(ids.second, **value);
            }
        }
        // The wanted band and alignment are clicked after all distances, so the radios clicked to
        // reach a distance field are not left selected.
        script.in(c::kPageNumberingDialog).click(band).click(alignment);
    }
    if (o.at) {
        // free is false here if the normal branch just unticked free position, so this click ticks
        // it again.
        if (!free) script.in(c::kPageNumberingDialog).click(c::kFreePosition);
        type(c::kPosLeft, o.at->first);
        type(c::kPosTop, o.at->second);
    }
}

void NumberingJob::planFileList(win::ui::Dialog& dialog) {
    if (options_.files.empty()) return;
    setCheck(dialog, c::kMultiFile, true);
    auto& script = session_.ui().script().in(c::kPageNumberingDialog);
    if (options_.serial) script.click(*options_.serial ? c::kSerial : c::kBatch);
    std::vector<std::string> paths;
    for (const auto& file : options_.files) paths.push_back(chooserPath(file));
    script.click(c::kFileListButton);
    script.in(c::kFileListDialog).click(c::kAddFiles).answerFiles(paths);
    script.in(c::kFileListDialog).click(c::kOk);
}

void NumberingJob::planReplacements(win::ui::Dialog& dialog) {
    if (options_.replacements.empty()) return;
    setCheck(dialog, c::kReplaceNames, true);
    auto& script = session_.ui().script().in(c::kPageNumberingDialog);
    script.click(c::kNameReplacement).in(c::kNameReplacementDialog);
    if (options_.replaceMode) script.pickItem(c::kReplaceMode, options_.replaceMode == ReplaceMode::Path ? 1 : 0);
    for (const Replacement& r : options_.replacements) {
        // The rule applies to ticked rows: the check box ticks every row while none is selected.
        script.click(c::kCheckAll)
            .type(c::kSearchPattern, win::sys::utf8ToCp932(r.pattern))
            .type(c::kReplacementPattern, win::sys::utf8ToCp932(r.replacement))
            .click(c::kReplace);
    }
    script.click(c::kOk);
}

void NumberingJob::gate(win::ui::Dialog& dialog) {
    const std::vector<std::string> failures = session_.ui().failures();
    // Only failures added since planOpening belong to this run; each is printed before deciding.
    for (std::size_t i = failuresSeen_; i < failures.size(); ++i) {
        console_.note("the dialog did not take a step: " + failures[i]);
    }
    // Any message shown while preparing (problem_) or any new failed step abandons the job before
    // anything is stamped.
    if (problem_ || failures.size() > failuresSeen_) {
        abandon(dialog);
        return;
    }
    auto& script = session_.ui().script().in(c::kPageNumberingDialog);
    if (options_.saveSettings) {
        script.click(c::kSaveSettingsFile).answerSave(chooserPath(*options_.saveSettings));
    }
    // A settings file that could not be saved ends the job before anything is stamped.
    script.in(c::kPageNumberingDialog).inspect([this](win::ui::Dialog& d) { start(d); });
}

void NumberingJob::start(win::ui::Dialog& dialog) {
    // problem_ set by a message while the settings file was being saved stops the job here.
    if (problem_) {
        abandon(dialog);
        return;
    }
    phase_ = Phase::Running;
    // phase_ changes before the click, so messages shown from now on are treated as run messages.
    // Preview clicks the preview button, number clicks execute, and both then close the dialog.
    session_.ui().script().in(c::kPageNumberingDialog).click(isPreview() ? c::kPreview : c::kExecute).click(c::kClose);
}

void NumberingJob::abandon(win::ui::Dialog&) {
    // Every queued step is dropped before closing, so no later plan step runs against the closed
    // dialog.
    session_.ui().script().clear();
    session_.ui().script().in(c::kPageNumberingDialog).click(c::kClose);
}

void NumberingJob::setCheck(win::ui::Dialog& dialog, int id, bool ticked) {
    // Clicks only when the current tick differs, so the check box ends in the wanted state
    // whatever it was.
    if ((dialog.isButtonChecked(id) != 0) != ticked) session_.ui().script().in(c::kPageNumberingDialog).click(id);
}

void NumberingJob::type(int id, const std::string& utf8Text) {
    session_.ui().script().in(c::kPageNumberingDialog).type(id, win::sys::utf8ToCp932(utf8Text));
}

// ---- What the plug-in shows

void NumberingJob::showMessage(const CliBackend::Message& m) {
    // A yes-no or ok-cancel box counts as a question; its answer is printed beside the message.
    const bool isQuestion = m.buttons == "yes-no" || m.buttons == "ok-cancel";
    const std::string answer = isQuestion ? win::ui::messageBoxResultWord(m.answer) : "";
    // In a preview, a message without an icon during the run is the previewed text itself: it goes
    // alone to stdout and marks completion.
    if (isPreview() && phase_ == Phase::Running && m.icon == "none") {
        completed_ = true;
        console_.line(stdout, m.text);
        return;
    }
    // Number prints messages to stdout; preview keeps stdout for the previewed text and sends
    // messages to stderr.
    console_.line(isPreview() ? stderr : stdout, formatMessage(m.icon, m.text, answer));
    if (!isPreview() && phase_ == Phase::Running && startsWith(m.text, kCompletionPrefix)) completed_ = true;
    if (!isQuestion && m.icon != "none") {
        // A non-question message with an icon during preparation is taken as the dialog refusing a
        // step.
        if (phase_ == Phase::Preparing) problem_ = true;
        // After an information message, the next focus change names the control to correct, unless
        // the run has already completed.
        awaitingFocus_ = m.icon == "information" && !completed_;
    }
}

// The host's own warnings, once after the run, among the plug-in's messages.
void NumberingJob::showMissingGlyphWarnings() {
    for (const std::string& warning : tables::takeMissingGlyphWarnings(session_.host())) {
        console_.line(isPreview() ? stderr : stdout, formatMessage("warning", warning));
    }
    showStampWarnings();
}

// Where the stamps landed: outside the visible page, over text already there.
void NumberingJob::showStampWarnings() {
    for (const std::string& warning : session_.host().stampChecks().take()) {
        console_.line(isPreview() ? stderr : stdout, formatMessage("warning", warning));
    }
}

void NumberingJob::focusMoved(int dialogId, int controlId) {
    // Only the first focus change in the numbering dialog after such a message is reported.
    if (!awaitingFocus_ || dialogId != c::kPageNumberingDialog) return;
    awaitingFocus_ = false;
    const auto& names = optionOfControl();
    if (const auto found = names.find(controlId); found != names.end()) {
        console_.note("the value to correct is that of " + found->second);
    }
}

}  // namespace hostapp::cli
