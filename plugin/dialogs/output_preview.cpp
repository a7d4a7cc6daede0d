#include "dialogs/output_preview.h"

#include <string>

#include "compose/compose_output_text.h"
#include "compose/name_replacement_lookup.h"
#include "compose/render_date.h"
#include "dialogs/page_numbering_dialog.h"
#include "resources/resource_ids.h"
#include "host/document_names.h"
#include "host/host_error_report.h"
#include "host/quillmark_pi_app.h"
#include "hostsdk/host_error.h"
#include "settings/settings_validation.h"
#include "stamp/run_plan.h"
#include "win/ui/message_box.h"

namespace quillmark::dialogs {

using namespace quillmark::resources;
using namespace quillmark::settings;
using namespace quillmark::compose;
using namespace quillmark::host;
using namespace quillmark::stamp;

namespace {

constexpr char kMessageTitle[] = "Quillmark";

// The document's own names. A host error is reported and leaves that name empty, so the
// preview still shows what it can (the path reports its own errors).
DocumentNames ownNames(hostsdk::Document document) {
    DocumentNames names;
    try {
        names.fileName = GetPDFFileName(document);
    } catch (const hostsdk::HostError& error) {
        reportHostError(kOutputPreviewMethod, error);
    }
    names.filePath = GetPDFPathName(document);
    return names;
}

}  // namespace

void showOutputPreview(CPageNumberingDialog& dialog) {
    NumberingSettings settings = dialog.readSettings();
    if (!dialog.validate(settings)) return;

    const CQuillmarkPIApp& app = theApp();
    const DocumentNames names =
        namesToStamp(ownNames(dialog.document()), 0, settings.replaceNames, app.nameReplacementTable);
    const std::string dateText = renderDate(settings.stampTime, settings.dateFormat);

    // The first page of the range, numbered as the run numbers it, whether or not the subset
    // stamps it.
    const DocumentPlan first = RunPlan(settings, app.fileList).openDocument();
    const std::string text =
        composeOutputText(settings, first.firstNumber, first.totalNumber, names.fileName, names.filePath, dateText);
    dialog.messageBox(text, kMessageTitle, win::ui::kMbOk);
}

void addOutputPreviewHandler(CPageNumberingDialog& dialog) {
    dialog.on(kIdcPreview, win::ui::ControlEvent::Clicked, [&dialog] { showOutputPreview(dialog); });
}

}  // namespace quillmark::dialogs
