#include "stamp/numbering_run.h"

#include <utility>

#include "compose/compose_output_text.h"
#include "compose/name_replacement_lookup.h"
#include "compose/render_date.h"
#include "host/document_names.h"
#include "host/host_error_report.h"
#include "host/host_tables.h"
#include "host/quillmark_pi_app.h"
#include "hostsdk/host_error.h"
#include "settings/settings_validation.h"
#include "stamp/backup_copy.h"
#include "stamp/font_resolution.h"
#include "stamp/page_stamping.h"
#include "win/ui/message_box.h"

namespace quillmark::stamp {

using namespace quillmark::settings;
using namespace quillmark::compose;
using namespace quillmark::host;

namespace {

constexpr char kConfirmRun[] = "ページナンバリングを行います。\nよろしいですか?";
constexpr char kNoListedFiles[] = "通し番号 or 一括ナンバリングにPDF文書がありません。";
constexpr char kNoFontObject[] =
    "フォントオブジェクトの生成が生成できませんでした。\r\n"
    "別のフォントを選択し再度実行してください。";
constexpr char kRunCompleted[] = "ページナンバリングが完了しました。ページ番号を確認し保存してください。";
constexpr char kListRunCompleted[] = "ページナンバリングが完了しました。";

// The font and colour space a run holds from their creation to its end. Whatever is still held
// when the run leaves (a stop, a host error) is released here.
class RunObjects {
public:
    RunObjects() = default;
    ~RunObjects() {
        try {
            release();
        } catch (...) {
            // A failing release must not replace the error that is passing.
        }
    }
    RunObjects(const RunObjects&) = delete;
    RunObjects& operator=(const RunObjects&) = delete;

    hostsdk::Font font = nullptr;
    hostsdk::ColorSpace colorSpace = nullptr;

    // The colour space, then the font.
    void release() {
        const HostTables& host = hostTables();
        if (hostsdk::ColorSpace held = std::exchange(colorSpace, nullptr)) host.pdfEditWrite->releaseColorSpace(held);
        if (hostsdk::Font held = std::exchange(font, nullptr)) host.pdfEditWrite->releaseFont(held);
    }
};

bool confirmed(NumberingRunView& view) {
    return view.messageBox(kConfirmRun, win::ui::kMbYesNo | win::ui::kMbIconQuestion) == win::ui::kIdYes;
}

std::string progressText(const std::string& progressName, int pageNumberShown) {
    return progressName + " " + std::to_string(pageNumberShown) + " ページ目処理中";
}

// The run from reading the settings to its end. Returns normally on every stop the user has
// been told about; a host error passes out, after the held objects are released.
void runSteps(NumberingRunView& view) {
    NumberingRunState run;
    run.settings = view.readSettings();
    NumberingSettings& settings = run.settings;
    if (!view.validate(settings)) return;
    if (!confirmed(view)) return;
    const FileList& fileList = theApp().fileList;
    if (fileListMissing(settings, fileList)) {
        view.messageBox(kNoListedFiles, win::ui::kMbOk | win::ui::kMbIconInformation);
        return;
    }
    view.saveSettingsToRegistry();  // stored from here on, even if the run stops later

    const hostsdk::Document document = view.document();
    const DocumentNames own{GetPDFFileName(document), GetPDFPathName(document)};
    const std::string& progressName = own.fileName;

    if (settings.backup &&
        !backupPDF(view, document, own.filePath, settings.multiFile, static_cast<int>(validEntries(fileList).size()))) {
        return;  // the backup has told the user why
    }
    const DocumentNames names = namesToStamp(own, 0, settings.replaceNames, theApp().nameReplacementTable);

    RunObjects held;
    held.font = createPDEFont(settings.font);
    if (!held.font) {
        view.messageBox(kNoFontObject, win::ui::kMbOk | win::ui::kMbIconWarning);
        return;
    }
    run.style.font = held.font;
    run.style.size = decimalNumberOf(settings.size);
    held.colorSpace = createPDEColorSpace();
    if (!held.colorSpace) return;  // reported; the font is released on the way out
    fillGraphicState(run.style.graphicState, held.colorSpace, settings.colorR, settings.colorG, settings.colorB);

    run.plan.emplace(settings, fileList);
    run.dateText = renderDate(settings.stampTime, settings.dateFormat);

    view.setRunButtonsEnabled(false);
    view.showProgressLine(true);
    numberPages(view, run, RunDocument{document, names, progressName, false}, run.plan->openDocument());
    embedRunFont(run, document);

    const FileListOutcome listed = numberListedFiles(view, run);
    if (listed != FileListOutcome::Stopped) {
        view.messageBox(listed == FileListOutcome::Completed ? kListRunCompleted : kRunCompleted,
                        win::ui::kMbOk | win::ui::kMbIconInformation);
    }
    held.release();
    view.showProgressLine(false);
    view.setRunButtonsEnabled(true);
}

}  // namespace

void runNumbering(NumberingRunView& view) {
    try {
        runSteps(view);
    } catch (const hostsdk::HostError& error) {
        // Abandoned: what was stamped stays; the progress line keeps its last text.
        reportHostError(kNumberingRunMethod, error);
        view.setRunButtonsEnabled(true);
    }
}

bool fileListMissing(const NumberingSettings& settings, const FileList& fileList) {
    return settings.multiFile && validEntries(fileList).empty();
}

void numberPages(NumberingRunView& view, const NumberingRunState& run, const RunDocument& target,
                 const DocumentPlan& plan) {
    int stampedCount = 0;
    for (int pageIndex = plan.firstIndex; pageIndex <= plan.lastIndex; ++pageIndex) {
        if (!subsetStamps(run.settings.subset, pageIndex)) continue;
        const std::string text = composeOutputText(run.settings, plan.numberOf(pageIndex), plan.totalNumber,
                                                   target.names.fileName, target.names.filePath, run.dateText);
        view.setProgressText(progressText(target.progressName, pageIndex + 1));
        stampedCount += 1;
        stampPage(target.document, PageStamp{pageIndex, text, stampedCount}, run.style, run.settings, target.listFile);
    }
}

void embedRunFont(const NumberingRunState& run, hostsdk::Document document) {
    const HostTables& host = hostTables();
    host.pdfEditWrite->embedFontNow(run.style.font, host.pdModel->cosDocument(document));
}

}  // namespace quillmark::stamp
