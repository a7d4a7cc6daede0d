/*
 * Plans, for each document of a run, which page indices are stamped and which numbers they carry.
 * A RunPlan is built once from completed settings, holding the open document's plan. Each
 * nextListedFile call then yields the next listed file's plan and stores it as the previous one.
 * Calls therefore must follow list order.
 */
#include "stamp/run_plan.h"

#include <algorithm>
#include <climits>

#include "settings/settings_validation.h"

namespace quillmark {

bool subsetStamps(PageSubset subset, int pageIndex) {
    // Indices count from 0, so index 1 is page 2 and counts as even.
    const bool evenPage = pageIndex % 2 == 1;
    switch (subset) {
        case PageSubset::Even: return evenPage;
        case PageSubset::Odd: return !evenPage;
        default: return true;
    }
}

int serialTotalNumber(int totalNumber, const NumberingSettings& settings, const FileList& fileList) {
    if (!settings.multiFile || !settings.serial) return totalNumber;
    // Each listed file adds its pages minus those before `from`, clamped to the int range; with
    // `from` 3, a 10-page file adds 8.
    const long long skippedPerFile = wholeNumberOf(settings.from) - 1LL;
    long long total = totalNumber;
    for (const FileListEntry& entry : validEntries(fileList)) {
        total = std::clamp<long long>(total + entryPageCount(entry) - skippedPerFile, INT_MIN, INT_MAX);
    }
    return static_cast<int>(total);
}

RunPlan::RunPlan(const NumberingSettings& settings, const FileList& fileList) : settings_(settings) {
    const int from = wholeNumberOf(settings.from);
    const int start = wholeNumberOf(settings.start);
    open_.firstIndex = from - 1;
    open_.lastIndex = wholeNumberOf(settings.to) - 1;
    open_.firstNumber = start;
    // Start 1, total 20 and `from` 3 give 18 before the listed files are added.
    open_.totalNumber = serialTotalNumber(start + wholeNumberOf(settings.total) - from, settings, fileList);
    previous_ = open_;
}

DocumentPlan RunPlan::nextListedFile(int pageCount) {
    DocumentPlan file;
    file.firstIndex = wholeNumberOf(settings_.from) - 1;
    file.lastIndex = pageCount - 1;
    if (settings_.serial) {
        // A serial run continues after the previous plan and keeps the total computed for the
        // whole run.
        file.firstNumber = previous_.nextNumber();
        file.totalNumber = previous_.totalNumber;
    } else {
        // A batch run restarts at the start number, with the file's own page count as its total.
        file.firstNumber = wholeNumberOf(settings_.start);
        file.totalNumber = pageCount;
    }
    previous_ = file;
    return file;
}

}  // namespace quillmark
