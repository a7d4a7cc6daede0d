/*
 * Keeps a copy of the host's stamped texts from the last run that stamped anything, and builds log
 * rows from it, each marked saved or not from the host's save records. beginRun clears the host's
 * record before a command and endRun copies it afterwards; a run that stamped nothing leaves the
 * previous log in place. The menu action and the prompt after a multi-file run lead to the same
 * save dialog.
 */
#include "gui/run_log_command.h"

#include <filesystem>

#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QWidget>

namespace hostapp::gui {
namespace {

constexpr char kNotSavedYet[] = "まだ保存されていません";

// The last save of a document over its own file, or null.
const tables::SaveRecord* lastSaveOf(const tables::Host& host, const std::string& file) {
    const std::vector<tables::SaveRecord>& saves = host.saves();
    // Searches newest first so that the latest save decides; a record with copyOf set does not
    // count. Paths are compared as text first, then as the same file on disk, and an error from
    // equivalent counts as different.
    for (auto record = saves.rbegin(); record != saves.rend(); ++record) {
        std::error_code different;
        if (record->copyOf.empty() && (record->path == file || std::filesystem::equivalent(record->path, file, different))) {
            return &*record;
        }
    }
    return nullptr;
}

}  // namespace

void RunLogCommand::addTo(QMenu& menu) {
    QAction* action = menu.addAction(QStringLiteral("ログを保存(&L)..."), &owner_, [this] { chooseAndSave(); });
    action->setObjectName(QStringLiteral("saveRunLog"));
    // The enabled state is checked again each time the menu opens, because a run may end between
    // openings.
    QObject::connect(&menu, &QMenu::aboutToShow, action, [this, action] { action->setEnabled(hasRun()); });
    action->setEnabled(hasRun());
}

void RunLogCommand::beginRun() { host_.stampedTexts().clear(); }

void RunLogCommand::endRun() {
    if (host_.stampedTexts().documents().empty()) return;
    lastRun_ = host_.stampedTexts();
    // The copy drops the stamp callback carried over from the host's record.
    lastRun_.onStamp({});
    // A run over a single file keeps its log without asking; from two files on, the user is asked.
    if (lastRun_.documents().size() < 2) return;
    const auto answer = QMessageBox::question(&owner_, QStringLiteral("Quillmark"),
                                              QStringLiteral("%1 個のファイルに番号を付けました。ログを CSV で保存しますか?")
                                                  .arg(lastRun_.documents().size()));
    if (answer == QMessageBox::Yes) chooseAndSave();
}

std::vector<tables::RunLogRow> RunLogCommand::rows() const {
    std::vector<tables::RunLogRow> rows;
    for (const tables::StampedDocument& document : lastRun_.documents()) {
        tables::RunLogRow row = tables::runLogRowOf(lastRun_, document.path);
        const tables::SaveRecord* save = lastSaveOf(host_, document.path);
        row.saved = save != nullptr && save->saved;
        // A file never saved over itself gets the not-saved reason, and a failed save gets that
        // save's error text.
        if (!row.saved) row.reason = save != nullptr ? save->error : kNotSavedYet;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string RunLogCommand::saveTo(const QString& path) const {
    return tables::writeRunLog(path.toStdString(), rows(), false);
}

void RunLogCommand::chooseAndSave() {
    const QString path = QFileDialog::getSaveFileName(&owner_, QStringLiteral("ログを保存"), QStringLiteral("quillmark-log.csv"),
                                                      QStringLiteral("CSV (*.csv)"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) return;
    if (const std::string why = saveTo(path); !why.empty()) {
        QMessageBox::warning(&owner_, QStringLiteral("Quillmark"),
                             QStringLiteral("ログを保存できませんでした。\n") + QString::fromStdString(why));
    }
}

}  // namespace hostapp::gui
