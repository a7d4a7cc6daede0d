#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cli/cli_backend.h"
#include "cli/console.h"
#include "cli/host_session.h"
#include "cli/job_outcomes.h"
#include "cli/options.h"

namespace win::ui {
class Dialog;
}

// `quillmark number` and `quillmark preview`: the page numbering command run by a scripted
// user. Once the dialog is open (with the built-in defaults and, with --stored, what earlier
// sessions stored) the user loads the settings file, types every option into its control,
// works the file list and name replacement dialogs, saves the settings file, and presses
// "実行" (or "出力文字表示" for a preview). The steps are planned while the dialog is in front,
// from what it shows, so check boxes are clicked only when they must change.
namespace hostapp::cli {

class NumberingJob {
public:
    NumberingJob(const Options& options, HostSession& session, Console& console);

    // Runs the job; answers the exit status (0 done, 1 the run did not complete, 2 a bad option).
    int run();

private:
    enum class Phase { Opening, Preparing, Running };

    bool isPreview() const { return options_.command == Command::Preview; }
    void planOpening(win::ui::Dialog& dialog);
    void planOptions(win::ui::Dialog& dialog);
    void planPosition(win::ui::Dialog& dialog);
    void planFileList(win::ui::Dialog& dialog);
    void planReplacements(win::ui::Dialog& dialog);
    void gate(win::ui::Dialog& dialog);
    void start(win::ui::Dialog& dialog);
    int reportOutcome(const std::string& activeOutcome);
    std::vector<FileOutcome> fileOutcomes(const std::string& activeOutcome) const;
    // Writes the --log file, if one was asked for; false (and a note) when it could not be written.
    bool writeLog(const std::vector<FileOutcome>& outcomes);
    // The files of the job in the order they are numbered, absolute.
    std::vector<std::string> jobFiles() const;
    const tables::SaveRecord* lastSaveOf(const std::string& file) const;
    bool pickFont(win::ui::Dialog& dialog);
    // Clicks a check box when its state differs from the one wanted.
    void setCheck(win::ui::Dialog& dialog, int id, bool ticked);
    void type(int id, const std::string& utf8Text);
    void abandon(win::ui::Dialog& dialog);

    void showMessage(const CliBackend::Message& message);
    void showMissingGlyphWarnings();
    void showStampWarnings();
    void focusMoved(int dialogId, int controlId);

    const Options& options_;
    HostSession& session_;
    Console& console_;
    Phase phase_ = Phase::Opening;
    bool problem_ = false;       // a message or a refused step before the run: do not run
    bool badOption_ = false;     // an option the dialog cannot take (no such font)
    bool completed_ = false;     // the run's completion message (or the preview) was shown
    bool awaitingFocus_ = false;  // a refusal was shown: the next focus move names the option
    std::size_t failuresSeen_ = 0;
};

}  // namespace hostapp::cli
