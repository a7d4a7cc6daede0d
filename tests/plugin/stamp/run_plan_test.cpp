#include "stamp/run_plan.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillmark {
namespace {

FileList listOf(const std::vector<int>& pageCounts) {
    FileList list;
    for (int count : pageCounts) list.entries[list.fileCount++].pageCount = std::to_string(count);
    return list;
}

struct Expected {
    int firstIndex, lastIndex, firstNumber, totalNumber;
};

void expectPlan(const DocumentPlan& plan, const Expected& expected, const char* what) {
    EXPECT_EQ(plan.firstIndex, expected.firstIndex) << what;
    EXPECT_EQ(plan.lastIndex, expected.lastIndex) << what;
    EXPECT_EQ(plan.firstNumber, expected.firstNumber) << what;
    EXPECT_EQ(plan.totalNumber, expected.totalNumber) << what;
}

// Pages 2..5 of a 6-page document, numbered from 11, then two listed files of 4 and 1 pages.
NumberingSettings runFrom2To5(bool multiFile, bool serial) {
    NumberingSettings settings;
    settings.from = "2";
    settings.to = "5";
    settings.start = "11";
    settings.total = "6";
    settings.multiFile = multiFile;
    settings.serial = serial;
    return settings;
}

TEST(RunPlan, NumbersEachDocumentOfSerialBatchAndSingleRuns) {
    const FileList list = listOf({4, 1});
    struct Case {
        const char* name;
        bool multiFile, serial;
        Expected open, first, second;
    };
    const Case cases[] = {
        // Serial: "%total%" counts every listed file from `from` on; numbers continue; a file too
        // short for the range consumes no number.
        {"serial", true, true, {1, 4, 11, 15 + 3 + 0}, {1, 3, 15, 18}, {1, 0, 18, 18}},
        // Batch: every listed file on its own, from `start`, its own page count as the total.
        {"batch", true, false, {1, 4, 11, 15}, {1, 3, 11, 4}, {1, 0, 11, 1}},
        {"open document only", false, true, {1, 4, 11, 15}, {1, 3, 15, 15}, {1, 0, 18, 15}},
    };
    for (const Case& c : cases) {
        const NumberingSettings settings = runFrom2To5(c.multiFile, c.serial);
        RunPlan plan(settings, list);
        expectPlan(plan.openDocument(), c.open, c.name);
        expectPlan(plan.nextListedFile(4), c.first, c.name);
        expectPlan(plan.nextListedFile(1), c.second, c.name);
    }
}

TEST(RunPlan, EveryPageOfTheRangeConsumesANumberWhatTheSubsetStamps) {
    const DocumentPlan plan{2, 5, 7, 9};
    EXPECT_EQ(plan.numberOf(2), 7);
    EXPECT_EQ(plan.numberOf(5), 10);
    EXPECT_EQ(plan.nextNumber(), 11);
    const std::vector<bool> even{false, true, false, true};
    for (int index = 0; index < 4; ++index) {
        EXPECT_TRUE(subsetStamps(PageSubset::All, index));
        EXPECT_EQ(subsetStamps(PageSubset::Even, index), even[index]) << "the 2nd, 4th ... page";
        EXPECT_EQ(subsetStamps(PageSubset::Odd, index), !even[index]);
    }
}

}  // namespace
}  // namespace quillmark
