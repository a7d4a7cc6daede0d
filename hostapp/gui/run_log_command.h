#pragma once

#include <string>
#include <vector>

#include <QString>

#include "tables/host.h"
#include "tables/run_log.h"
#include "tables/stamped_texts.h"

class QMenu;
class QWidget;

// The log of the last numbering run in the interactive host: "ログを保存..." in the File menu saves
// it as CSV (the command line's --log format), and after a run that numbered several files the host
// asks whether to save it. One row per file the run stamped, in the order stamped; a file counts as
// saved once the host saved it over its own file (the shown document when the user saves it).
namespace hostapp::gui {

class RunLogCommand {
public:
    RunLogCommand(tables::Host& host, QWidget& owner) : host_(host), owner_(owner) {}

    // Adds "ログを保存..." to `menu`, enabled while there is a run to log.
    void addTo(QMenu& menu);
    // Before a command runs: its stamps make the next log.
    void beginRun();
    // After it: keeps what the run stamped and, when it stamped more than one file, offers the log.
    void endRun();

    bool hasRun() const { return !lastRun_.documents().empty(); }
    std::vector<tables::RunLogRow> rows() const;
    // Saves the log to `path`; answers why not (Japanese), else an empty text.
    std::string saveTo(const QString& path) const;

private:
    void chooseAndSave();

    tables::Host& host_;
    QWidget& owner_;
    tables::StampedTexts lastRun_;
};

}  // namespace hostapp::gui
