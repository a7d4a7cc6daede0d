/*
 * Runs Qt's colour and file dialogs for the platform's chooser requests, converting paths from
 * code page 932 to UTF-8 on the way in and back on the way out. Each file chooser is set up by
 * prepare, takes its filters from nameFiltersOf and runs application-modal. Afterwards, any
 * selection containing a path that code page 932 cannot carry is refused. A cancelled dialog, an
 * empty selection or a refused path all yield no value.
 */
#include "win/ui/qt/qt_choosers.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "win/sys/cp932.h"
#include "win/ui/qt/qt_text.h"

namespace win::ui::qt {
namespace {

QString systemPath(const std::string& cp932Path) {
    return QString::fromStdString(sys::cp932ToUtf8(cp932Path));
}

// Converts a path back to code page 932; callers run hasUnsupportedPath first, so this conversion
// loses no character.
std::string platformPath(const QString& systemPath) {
    return sys::utf8ToCp932(systemPath.toStdString());
}

// Qt's own file dialog, so that the choosers look and behave alike on every platform; its
// labels say what those of the Japanese Windows choosers say, whatever catalogue Qt has.
void prepare(QFileDialog& dialog, const std::string& title, QFileDialog::AcceptMode mode) {
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(mode);
    dialog.setWindowTitle(toQString(title));
    dialog.setWindowModality(Qt::ApplicationModal);
    const bool saving = mode == QFileDialog::AcceptSave;
    // The look-in label and the accept button differ between saving and opening; the (&X) parts
    // give the Alt shortcuts.
    dialog.setLabelText(QFileDialog::LookIn, QString::fromUtf16(saving ? u"保存する場所(&I):" : u"ファイルの場所(&I):"));
    dialog.setLabelText(QFileDialog::FileName, QString::fromUtf16(u"ファイル名(&N):"));
    dialog.setLabelText(QFileDialog::FileType, QString::fromUtf16(u"ファイルの種類(&T):"));
    dialog.setLabelText(QFileDialog::Accept, QString::fromUtf16(saving ? u"保存(&S)" : u"開く(&O)"));
    dialog.setLabelText(QFileDialog::Reject, QString::fromUtf16(u"キャンセル"));
}

// The patterns in brackets at the end of a label: "PDF (*.pdf)" gives "*.pdf".
QString trailingPatterns(const QString& label) {
    // Only a label ending in ')' counts, and the last '(' is used. For "PDF (*.pdf)", open is 4
    // and the size is 11, so mid(5, 5) gives "*.pdf" without either bracket.
    const QString trimmed = label.trimmed();
    const qsizetype open = trimmed.lastIndexOf(QChar('('));
    if (open < 0 || !trimmed.endsWith(QChar(')'))) return {};
    return trimmed.mid(open + 1, trimmed.size() - open - 2).simplified();
}

}  // namespace

// Patterns are compared with single spaces in place of semicolons. For example, label "Text" with
// pattern "*.txt;*.log" has no bracket patterns, so it becomes "Text (*.txt *.log)".
QStringList nameFiltersOf(const std::string& filter) {
    QStringList filters;
    for (const FileFilter& entry : parseFileFilter(filter)) {
        QString patterns = toQString(entry.pattern);
        patterns.replace(QChar(';'), QChar(' '));
        patterns = patterns.simplified();
        QString label = toQString(entry.label);
        QString shown = trailingPatterns(label);
        shown.replace(QChar(';'), QChar(' '));
        // When the label already shows the same patterns, it is kept as written, trimmed, so the
        // patterns do not appear twice.
        if (shown.simplified() == patterns) {
            filters << label.trimmed();
        } else {
            filters << label + QStringLiteral(" (") + patterns + QStringLiteral(")");
        }
    }
    return filters;
}

// A chosen path the code page cannot carry would name another file once it reaches the plug-in:
// the user is told which character and the choice counts as cancelled.
static bool hasUnsupportedPath(const QStringList& files, QWidget* parent) {
    // Stops at the first path that loses a character. One warning is shown, and the whole
    // selection counts as cancelled even if the other files would convert.
    for (const QString& file : files) {
        const std::string lost = win::sys::firstCharacterLostInCp932(file.toStdString());
        if (lost.empty()) continue;
        QMessageBox::warning(parent, QStringLiteral("Quillmark"),
                             QStringLiteral("ファイルのパスに、このプラグインで扱えない文字「%1」が含まれているため、選択できません。\n%2")
                                 .arg(QString::fromStdString(lost), file));
        return true;
    }
    return false;
}

std::optional<Rgb> runColorChooser(const ColorChooserRequest& request, QWidget* parent) {
    QColorDialog dialog(QColor(request.initial.red, request.initial.green, request.initial.blue), parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    dialog.setWindowTitle(QString::fromUtf16(u"色の設定"));
    dialog.setWindowModality(Qt::ApplicationModal);
    // Accepting with an invalid colour is treated like a cancel; valid components lie in 0..255,
    // so the casts to uint8_t keep them whole.
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid()) {
        return std::nullopt;
    }
    const QColor chosen = dialog.selectedColor();
    return Rgb{static_cast<std::uint8_t>(chosen.red()), static_cast<std::uint8_t>(chosen.green()),
               static_cast<std::uint8_t>(chosen.blue())};
}

std::optional<std::vector<std::string>> runFileOpenChooser(const FileOpenRequest& request, QWidget* parent) {
    QFileDialog dialog(parent);
    prepare(dialog, request.title, QFileDialog::AcceptOpen);
    // Multiple selection always means existing files, whatever mustExist says; otherwise mustExist
    // chooses between one existing file and any name.
    dialog.setFileMode(request.multipleSelection ? QFileDialog::ExistingFiles
                       : request.mustExist       ? QFileDialog::ExistingFile
                                                 : QFileDialog::AnyFile);
    if (!request.initialFolder.empty()) dialog.setDirectory(systemPath(request.initialFolder));
    if (!request.initialFile.empty()) dialog.selectFile(systemPath(request.initialFile));
    if (const QStringList filters = nameFiltersOf(request.filter); !filters.isEmpty()) dialog.setNameFilters(filters);
    if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(toQString(request.defaultExtension));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty() ||
        hasUnsupportedPath(dialog.selectedFiles(), parent)) {
        return std::nullopt;
    }
    std::vector<std::string> paths;
    // cleanPath removes repeated separators and "." and ".." parts before each path is converted
    // back.
    for (const QString& file : dialog.selectedFiles()) paths.push_back(platformPath(QDir::cleanPath(file)));
    return paths;
}

std::optional<std::string> runFileSaveChooser(const FileSaveRequest& request, QWidget* parent) {
    QFileDialog dialog(parent);
    prepare(dialog, request.title, QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The flag is inverted: overwritePrompt set to true leaves Qt's overwrite confirmation on.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    if (const QStringList filters = nameFiltersOf(request.filter); !filters.isEmpty()) dialog.setNameFilters(filters);
    if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(toQString(request.defaultExtension));
    if (!request.initialPath.empty()) {
        const QFileInfo initial(systemPath(request.initialPath));
        // A path naming an existing folder opens in that folder. Anything else, including a file
        // that does not exist yet, is split: "/tmp/out/a.pdf" opens "/tmp/out" with "a.pdf" filled
        // in.
        if (initial.isDir()) {
            dialog.setDirectory(initial.absoluteFilePath());
        } else {
            dialog.setDirectory(initial.absolutePath());
            dialog.selectFile(initial.fileName());
        }
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty() ||
        hasUnsupportedPath(dialog.selectedFiles(), parent)) {
        return std::nullopt;
    }
    // Only the first selected file is returned.
    return platformPath(QDir::cleanPath(dialog.selectedFiles().front()));
}

std::optional<std::string> runFolderChooser(const FolderChooserRequest& request, QWidget* parent) {
    QFileDialog dialog(parent);
    // The caption becomes the title when given, else the text. The text also replaces prepare's
    // look-in label, and the accept label is set afterwards so that it reads OK.
    prepare(dialog, request.caption.empty() ? request.text : request.caption, QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("OK"));
    if (!request.text.empty()) dialog.setLabelText(QFileDialog::LookIn, toQString(request.text));
    if (!request.initialFolder.empty()) dialog.setDirectory(systemPath(request.initialFolder));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty() ||
        hasUnsupportedPath(dialog.selectedFiles(), parent)) {
        return std::nullopt;
    }
    return platformPath(QDir::cleanPath(dialog.selectedFiles().front()));
}

}  // namespace win::ui::qt
