#pragma once

#include "settings/numbering_settings.h"
#include "stamp/file_list.h"

// What each document and page of a numbering run receives, worked out from the validated settings
// and the file list alone: the run, the output preview and any listing of a run ahead of time
// all number pages through this one plan.
namespace quillmark {

// The pages of one document that a run goes through, and their numbers.
struct DocumentPlan {
    int firstIndex = 0;   // from 0
    int lastIndex = -1;   // inclusive
    int firstNumber = 0;  // the number the page at firstIndex receives
    int totalNumber = 0;  // the value of "%total%" in this document

    // Every page of the range consumes a number, stamped or not.
    int numberOf(int pageIndex) const { return firstNumber + (pageIndex - firstIndex); }
    // The number the next document of a serial run starts with (an empty range consumes none).
    int nextNumber() const { return lastIndex < firstIndex ? firstNumber : numberOf(lastIndex + 1); }
};

// Whether the subset stamps the page at `pageIndex` (from 0): even pages are the 2nd, 4th, ... of
// the document, whatever number they receive.
bool subsetStamps(PageSubset subset, int pageIndex);

// "%total%" of a serial run over the open document and the listed files: every listed file adds
// its recorded page count from `from` on. Other runs keep `totalNumber`. Held at the largest int.
int serialTotalNumber(int totalNumber, const NumberingSettings& settings, const FileList& fileList);

class RunPlan {
public:
    RunPlan(const NumberingSettings& settings, const FileList& fileList);

    // The open document: the range from..to.
    const DocumentPlan& openDocument() const { return open_; }

    // The next listed file, which has `pageCount` pages now: its range runs from `from` to its last
    // page (`to` belongs to the open document). A batch run numbers it on its own; a serial run
    // continues where the previous document ended.
    DocumentPlan nextListedFile(int pageCount);

private:
    const NumberingSettings& settings_;
    DocumentPlan open_;
    DocumentPlan previous_;
};

}  // namespace quillmark
