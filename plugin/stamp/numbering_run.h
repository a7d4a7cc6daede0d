#pragma once

#include <optional>
#include <string>

#include "compose/name_replacement_rows.h"
#include "hostsdk/records.h"
#include "hostsdk/types.h"
#include "settings/numbering_settings.h"
#include "settings/file_list.h"
#include "stamp/numbering_run_view.h"
#include "stamp/page_stamping.h"
#include "stamp/run_plan.h"

// The numbering run started by the page numbering dialog's execute button: the settings are read,
// validated and confirmed, and every selected page of the open document receives its line of text.
namespace quillmark::stamp {

// The method named in the error report when a host error abandons a run.
inline constexpr char kNumberingRunMethod[] = "CPageNumberingDialog::OnBnClickedOk";

// Reads, validates and confirms the settings, stores them, backs the document up if asked and
// stamps the pages of the range in the open document (which is left modified and unsaved). Every
// outcome is told to the user; a host error is reported naming kNumberingRunMethod and abandons
// the run, keeping the pages stamped before it. The run's font and colour space are released on
// every path.
void runNumbering(NumberingRunView& view);

// ---- Steps shared by the open document and the files of a list ---------------------------------

// What one run carries from one document to the next.
struct NumberingRunState {
    settings::NumberingSettings settings;  // validated and completed
    StampStyle style;
    std::string dateText;
    std::optional<RunPlan> plan;  // made from `settings` once they are complete
};

// True when several files are to be numbered but the file list holds none: the run stops before
// anything is stored or changed.
bool fileListMissing(const settings::NumberingSettings& settings, const settings::FileList& fileList);

// One document of a run: the document, the names it stamps, the name the progress line shows.
struct RunDocument {
    hostsdk::Document document = nullptr;
    compose::DocumentNames names;
    std::string progressName;
    bool listFile = false;
};

// Stamps the pages of the plan's range that the subset selects, each with its planned number. The
// progress line names the page. A host error passes to the caller.
void numberPages(NumberingRunView& view, const NumberingRunState& run, const RunDocument& target,
                 const DocumentPlan& plan);

// Writes the subset of the run's font into the document; done once per document, after its last
// page, also when no page of it was stamped.
void embedRunFont(const NumberingRunState& run, hostsdk::Document document);

// ---- Extension point: the files of the list, after the open document ---------------------------

enum class FileListOutcome {
    NotRun,     // no files to number: the run ends as a run over the open document
    Completed,  // every listed file was numbered and saved
    Stopped,    // a listed file's backup was refused: the run ends without a completion message
};

// Numbers the listed files after the open document, with the run's font, numbers and texts.
// Runs inside the run's guarded block; a host error passes to it.
FileListOutcome numberListedFiles(NumberingRunView& view, NumberingRunState& run);

}  // namespace quillmark::stamp
