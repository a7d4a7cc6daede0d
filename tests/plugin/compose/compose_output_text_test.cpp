/*
 * Tests composeOutputText, which builds text from a numbering format, the page and total, the file
 * name, the path and a date text, and also tests the fixed list of template presets. The
 * table-driven test shows how tokens are replaced: only the lowercase %page%, %total%, %date%,
 * %fname% and %path% forms count, the numbers follow the chosen style, and the order of
 * replacement decides which inserted texts have their own tokens expanded. The other tests cover
 * an unrecognised style text, a 200-byte format and the output of every preset with one-letter
 * texts.
 */
#include "compose/compose_output_text.h"

#include <gtest/gtest.h>

#include <string>

#include "compose/template_presets.h"
#include "settings/default_settings.h"
#include "settings/number_style.h"
#include "support/plugin_layers.h"

namespace quillmark {
namespace {

struct ComposeCase {
    const char* name;
    std::string format;
    settings::NumberStyle style;
    int page;
    int total;
    std::string fileName;
    std::string filePath;
    std::string dateText;
    std::string expected;
};

// Shared inputs; the cases that test replacement order supply their own texts instead.
const std::string kName = "report.pdf";
const std::string kPath = "/docs/report.pdf";
const std::string kDate = "2024/03/05";

TEST(ComposeOutputText, ReplacesTokensInOrder) {
    // The cases show that page and total are replaced before date, then fname, then path, and that
    // no pass rescans what it inserted. So the date text "x%fname%y" becomes "xreport.pdfy", while
    // "%page%/%total%" inside it stays as it is. In "%page%page%" the first token becomes 3 and
    // scanning resumes after it, which leaves "page%".
    const ComposeCase cases[] = {
        {"page", "%page%", settings::NumberStyle::Arabic, 1, 10, kName, kPath, kDate, "1"},
        {"dashes", "- %page% -", settings::NumberStyle::Arabic, 5, 10, kName, kPath, kDate, "- 5 -"},
        {"total in the same style", "%page% / %total%", settings::NumberStyle::RomanLower, 3, 12, kName, kPath, kDate,
         "iii / xii"},
        {"upper roman beyond 3999", "%page% of %total%", settings::NumberStyle::RomanUpper, 4, 4000, kName, kPath, kDate,
         "IV of 4000"},
        {"padded", "%page%/%total%", settings::NumberStyle::Arabic3, 7, 1234, kName, kPath, kDate, "007/1234"},
        {"all tokens", "%path% %fname% %date% %page%", settings::NumberStyle::Arabic, 2, 3, kName, kPath, kDate,
         "/docs/report.pdf report.pdf 2024/03/05 2"},
        {"japanese around tokens", "第%page%頁／全%total%頁", settings::NumberStyle::Arabic, 3, 9, kName, kPath, kDate,
         "第3頁／全9頁"},
        {"no tokens", "Confidential", settings::NumberStyle::Arabic, 3, 9, kName, kPath, kDate, "Confidential"},
        {"capitals are no token", "%PAGE% %Page% %TOTAL% %Date% %FNAME% %PATH%", settings::NumberStyle::Arabic, 3, 9, kName,
         kPath, kDate, "%PAGE% %Page% %TOTAL% %Date% %FNAME% %PATH%"},
        {"spaces inside are no token", "% page % %page %", settings::NumberStyle::Arabic, 3, 9, kName, kPath, kDate,
         "% page % %page %"},
        {"doubled token", "%page%%page%", settings::NumberStyle::Arabic, 3, 9, kName, kPath, kDate, "33"},
        {"overlapping percent", "%page%page%", settings::NumberStyle::Arabic, 3, 9, kName, kPath, kDate, "3page%"},
        {"percent before token", "%%page%%", settings::NumberStyle::Arabic, 3, 9, kName, kPath, kDate, "%3%"},
        {"empty texts remove tokens", "[%date%|%fname%|%path%]", settings::NumberStyle::Arabic, 1, 1, "", "", "", "[||]"},
        {"date text sees later tokens", "%date%", settings::NumberStyle::Arabic, 1, 1, kName, kPath, "x%fname%y",
         "xreport.pdfy"},
        {"date text does not see earlier tokens", "%date%", settings::NumberStyle::Arabic, 1, 1, kName, kPath,
         "%page%/%total%", "%page%/%total%"},
        {"file name sees the path token", "%fname%", settings::NumberStyle::Arabic, 1, 1, "a%path%b", kPath, kDate,
         "a/docs/report.pdfb"},
        {"inserted text is not rescanned", "%fname%", settings::NumberStyle::Arabic, 1, 1, "%fname%.pdf", kPath, kDate,
         "%fname%.pdf"},
        {"path inserted last", "%path%", settings::NumberStyle::Arabic, 1, 1, kName, "/x/%fname%/%path%", kDate,
         "/x/%fname%/%path%"},
        {"double-byte names", "%fname%", settings::NumberStyle::Arabic, 1, 1, "報告書.pdf", kPath, kDate, "報告書.pdf"},
    };
    // Only format and pageType are set, the style being given as its text; RomanUpper turns 4 into
    // IV but leaves 4000 in decimal, and Arabic3 pads 7 to 007 but leaves 1234 whole.
    for (const auto& c : cases) {
        settings::NumberingSettings settings;
        settings.format = c.format;
        settings.pageType = settings::numberStyleText(c.style);
        EXPECT_EQ(compose::composeOutputText(settings, c.page, c.total, c.fileName, c.filePath, c.dateText), c.expected)
            << c.name;
    }
}

TEST(ComposeOutputText, UnknownStyleTextGivesDecimal) {
    settings::NumberingSettings settings;
    settings.format = "%page% / %total%";
    settings.pageType = "roman";
    // An unrecognised style text falls back to decimal, so 4 and 12 print unchanged.
    EXPECT_EQ(compose::composeOutputText(settings, 4, 12, kName, kPath, kDate), "4 / 12");
}

TEST(ComposeOutputText, LongestTemplateIsCopiedWhole) {
    settings::NumberingSettings settings;
    settings.format.clear();
    for (int i = 0; i < 100; ++i) settings.format += "頁";
    // The character takes two bytes here, so 100 of them fill 200 bytes, and a format with no
    // token comes back unchanged.
    EXPECT_EQ(settings.format.size(), 200u);
    EXPECT_EQ(compose::composeOutputText(settings, 1, 1, kName, kPath, kDate), settings.format);

    settings.format.replace(0, 6, "%page%");  // three characters make room for the token
    // The two bytes of "12" replace the six token bytes, so the result is 196 bytes.
    EXPECT_EQ(compose::composeOutputText(settings, 12, 1, kName, kPath, kDate), "12" + settings.format.substr(6));
}

TEST(TemplatePresets, ListOrderAndDefault) {
    ASSERT_EQ(compose::kTemplatePresets.size(), 12u);
    EXPECT_EQ(compose::kTemplatePresets.front(), "%page%");
    EXPECT_EQ(compose::kTemplatePresets[2], "%page% / %total%");
    EXPECT_EQ(compose::kTemplatePresets.back(), "%path% %page%");
    // defaultSettings(1, 0) uses the first preset as its format; the loop below reuses
    // defaultSettings(20, 0) and only swaps the format.
    EXPECT_EQ(settings::defaultSettings(1, 0).format, compose::kTemplatePresets.front());

    settings::NumberingSettings settings = settings::defaultSettings(20, 0);
    // With page 7, total 20 and the one-letter texts F, P and D, each expected string shows which
    // tokens a preset holds; for example, the eleventh gives "7 of 20 D".
    const char* expected[] = {"7",       "- 7 -",      "7 / 20",        "7 of 20",        "D",
                              "P",       "F",          "7 D",           "- 7 D -",        "7 / 20 D",
                              "7 of 20 D", "P 7"};
    for (std::size_t i = 0; i < compose::kTemplatePresets.size(); ++i) {
        settings.format = std::string(compose::kTemplatePresets[i]);
        EXPECT_EQ(compose::composeOutputText(settings, 7, 20, "F", "P", "D"), expected[i]) << compose::kTemplatePresets[i];
    }
}

}  // namespace
}  // namespace quillmark
