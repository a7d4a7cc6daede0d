#include <gtest/gtest.h>

#include "tables/csv_text.h"

// Fields as RFC 4180 writes them: quoted only when they must be, quotes doubled.
namespace hostapp::tables {
namespace {

TEST(CsvText, FieldsAreQuotedOnlyWhenTheyMustBe) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"", ""},
        {"/docs/report.pdf", "/docs/report.pdf"},
        {"報告書 第1頁", "報告書 第1頁"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
        {" padded ", "\" padded \""},
        {"ソ表能", "ソ表能"},  // trail bytes of code page 932 mean nothing in UTF-8
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.field, csvField(c.text)) << c.text;
    }
}

TEST(CsvText, ARecordJoinsItsFieldsAndEndsWithCrLf) {
    EXPECT_EQ("a,\"b,c\",,d\r\n", csvRecord({"a", "b,c", "", "d"}));
    EXPECT_EQ("\r\n", csvRecord({""}));
}

}  // namespace
}  // namespace hostapp::tables
