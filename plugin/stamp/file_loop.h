#pragma once

#include "settings/file_list.h"
#include "stamp/numbering_run.h"
#include "stamp/numbering_run_view.h"

// The files of the list, numbered after the open document with the run's font, numbers and
// texts: each is opened, backed up if asked, stamped, saved into its own file and closed, one at
// a time and in list order. numberListedFiles (declared with the run) is the loop over them.
namespace quillmark::stamp {

// Numbers the listed file at `position` (1 for the first file of the list; 0 is the open
// document), continuing the run's numbers in a serial run and restarting them in a batch run.
// Returns false when the file's backup was refused (the user has been told why): the file is
// then closed unsaved. A host error passes to the caller, with the file closed unsaved and its
// path name released.
bool numberListedFile(NumberingRunView& view, NumberingRunState& run, const settings::FileListEntry& entry, int position);

}  // namespace quillmark::stamp
