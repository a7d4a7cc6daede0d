// The `quillmark` command run as a user runs it, on real PDF files; results read back with
// qpdf and poppler.
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/support/cli_runner.h"

namespace quillmark::clitest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Each test gets a fresh fixture, so dir_ and registry_ are new folders per test, while runs
// inside one test share the same registry, which StoredSettingsOnlyWhenAsked depends on.
class QuillmarkCli : public ::testing::Test {
protected:
    // Every run gets its own registry folder, so that --stored never reaches a real one.
    CliRun quillmark(std::vector<std::string> arguments, std::vector<std::string> environment = {}) {
        // The registry and zone variables are appended after any the caller passes, so every run
        // carries both.
        environment.push_back("QUILLMARK_REGISTRY_DIR=" + registry_.path());
        // Fixing the zone keeps date stamps such as the preview's %date% from depending on the
        // machine running the tests.
        environment.push_back("TZ=UTC");
        return runQuillmark(arguments, environment);
    }
    // Writes a fresh PDF of the given page count into dir_ and returns its path;
    // InPlaceRunKeepsABackup expects an unstamped page 3 to read exactly "Page 3".
    std::string document(const std::string& name, int pages) {
        const std::string path = dir_.file(name);
        writePdf(path, pages);
        return path;
    }
    // True as soon as any entry exists in the registry folder, whatever the run wrote there.
    bool registryWritten() const { return !std::filesystem::is_empty(registry_.path()); }

    // Documents, outputs, backups and settings files all land here; keeping the registry apart
    // lets ReadmeCommandNumbersACopy count this folder's entries exactly.
    TempDir dir_;
    TempDir registry_;
};

TEST_F(QuillmarkCli, HelpAndVersion) {
    const CliRun help = quillmark({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.out, HasSubstr("quillmark COMMAND"));
    EXPECT_THAT(help.out, HasSubstr("--replace PATTERN REPLACEMENT"));
    // Help for a single command also exits 0.
    EXPECT_EQ(quillmark({"number", "--help"}).exitCode, 0);
    const CliRun version = quillmark({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The whole stdout is compared: the name, the build's QUILLMARK_VERSION and one newline,
    // nothing more.
    EXPECT_EQ(version.out, "quillmark " QUILLMARK_VERSION "\n");
}

// Command-line mistakes exit with 2, while failures met during a run exit with 1 (see the preview,
// settings, files and missing-document tests), so scripts can tell the two apart.
TEST_F(QuillmarkCli, BadCommandLinesAreRefusedBeforeAnythingRuns) {
    const std::string doc = document("doc.pdf", 2);
    // Each case pairs the arguments with a substring of the expected stderr message; some are only
    // prefixes, such as "--style takes arabic|", so the listed choices may change without breaking
    // the test.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{}, "Usage"},
        {{"stamp", doc}, "unknown command 'stamp'"},
        {{"number"}, "give exactly one FILE"},
        {{"number", doc, "other.pdf"}, "give exactly one FILE"},
        {{"number", doc, "--bogus"}, "unknown option '--bogus'"},
        {{"number", doc, "--size"}, "--size needs a value"},
        {{"number", doc, "--subset", "some"}, "--subset takes all|even|odd"},
        {{"number", doc, "--style=greek"}, "--style takes arabic|"},
        {{"number", doc, "--color", "12345G"}, "--color takes RRGGBB"},
        {{"number", doc, "--date", "2024-02-30 00:00:00"}, "--date takes"},
        {{"number", doc, "--date", "1960-01-01"}, "--date lies between 1970-01-01 and 3000-12-31"},
        {{"number", doc, "--at", "10"}, "--at takes LEFT,TOP"},
        {{"number", doc, "--replace", "a"}, "--replace needs two values"},
        {{"number", doc, "--header=yes"}, "--header takes no value"},
        {{"number", doc, "--serial"}, "--serial and --batch apply with --files only"},
        {{"number", doc, "--files", doc, "--to", "2"}, "--to and --total do not apply with --files"},
        {{"preview", doc, "-o", "x.pdf"}, "-o/--output applies to the number and remove commands only"},
        {{"fonts", doc}, "unexpected argument"},
        {{"sizes", doc, "--size", "3"}, "--size does not apply to this command"},
        {{"preview", doc, "--dry-run"}, "--dry-run and --log apply to the number command only"},
        {{"number", doc, "--log"}, "--log needs a value"},
    };
    // The message is streamed into the exit-code check so a failure names the case that broke.
    for (const auto& [arguments, message] : cases) {
        const CliRun run = quillmark(arguments);
        EXPECT_EQ(run.exitCode, 2) << message;
        EXPECT_THAT(run.err, HasSubstr(message));
    }
    // Checked once after every case: no refused command line wrote anything to the registry.
    EXPECT_FALSE(registryWritten());
}

// The README's command: a copy goes to -o, the input stays as it was, no backup beside it.
TEST_F(QuillmarkCli, ReadmeCommandNumbersACopy) {
    const std::string input = dir_.file("sample.pdf");
    // A copy of the example is numbered so the file in the source tree is never touched.
    std::filesystem::copy_file(QUILLMARK_SOURCE_DIR "/examples/sample.pdf", input);
    const std::string before = readFileBytes(input);
    const std::string output = dir_.file("numbered.pdf");

    const CliRun run = quillmark(
        {"number", input, "-o", output, "--footer", "--center", "--format", "- %page% / %total% -"});

    // ASSERT stops the test here so the file checks below never read a missing output; run.all()
    // shows what the command printed.
    ASSERT_EQ(run.exitCode, 0) << run.all();
    // The confirmation prompt is printed with its default answer, and the run goes on without
    // input.
    EXPECT_THAT(run.out, HasSubstr("question: ページナンバリングを行います。\n  よろしいですか? [yes]"));
    EXPECT_THAT(run.out, HasSubstr("information: ページナンバリングが完了しました。"));
    // No --font was given, yet stderr names IPAexGothic and pdffonts finds it embedded below, so
    // that is the font used by default.
    EXPECT_THAT(run.err, HasSubstr("font IPAexゴシック (IPAexGothic)"));
    EXPECT_EQ(readFileBytes(input), before);
    EXPECT_EQ(qpdfCheck(output).exitCode, 0);
    // The example has five pages, so %total% becomes 5 and page 3 reads "- 3 / 5 -".
    const int pages = pdfPageCount(output);
    ASSERT_EQ(pages, 5);
    for (int page = 1; page <= pages; ++page) {
        EXPECT_THAT(pageText(output, page), HasSubstr("- " + std::to_string(page) + " / 5 -"));
    }
    // Only sample.pdf and numbered.pdf may be in dir_; a backup beside the input would make the
    // count 3.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 2) << "no backup beside the input";
    EXPECT_THAT(runTool("pdffonts " + shellQuote(output)).output, HasSubstr("IPAexGothic"));
}

// Without -o the document is saved in place, after the dialog's default backup.
TEST_F(QuillmarkCli, InPlaceRunKeepsABackup) {
    const std::string doc = document("report.pdf", 3);
    // No -o, so the stamp is written into report.pdf itself.
    const CliRun run = quillmark({"number", doc, "--header", "--right", "--format", "p%page%"});

    ASSERT_EQ(run.exitCode, 0) << run.all();
    EXPECT_EQ(qpdfCheck(doc).exitCode, 0);
    EXPECT_THAT(pageText(doc, 3), HasSubstr("p3"));
    // The backup sits beside the input, named with a half-width katakana prefix, " ～ " and the
    // original file name.
    const std::string backup = dir_.file("ﾊﾞｯｸｱｯﾌﾟ ～ report.pdf");
    ASSERT_TRUE(std::filesystem::exists(backup));
    EXPECT_EQ(qpdfCheck(backup).exitCode, 0);
    // An exact match, not a substring, proves the backup carries no stamp at all.
    EXPECT_EQ(pageText(backup, 3), "Page 3") << "the backup holds the document as it was";
    EXPECT_THAT(run.out, HasSubstr("information: 以下のファイル名でバックアップを作成しました。\n  [" + backup + "]"));
}

// Bad values reach the user as the dialog's own messages; nothing is saved.
TEST_F(QuillmarkCli, RefusedValuesShowTheDialogsMessage) {
    const std::string doc = document("doc.pdf", 3);
    const std::string original = readFileBytes(doc);
    const std::string output = dir_.file("out.pdf");
    // Each case holds the options added to a valid number command, the dialog message expected on
    // stdout, and the option that stderr points the user to.
    const std::vector<std::tuple<std::vector<std::string>, std::string, std::string>> cases{
        {{"--size", "0.5"}, "information: 1 以上の値を入力して下さい。", "--size"},
        {{"--size", "12.345"}, "information: 小数点以下の桁数は、2桁以内で指定してください。", "--size"},
        {{"--from", "4"}, "information: 1 から 3 の範囲で入力してください。", "--from"},
        {{"--from", "3", "--to", "2"}, "information: 範囲の開始に終了より大きい値が入力されています。", "--from"},
        {{"--header", "--top", "-1"}, "information: 数値(正数)を入力してください。", "--top"},
        {{"--format", "   "}, "information: 出力文字列を入力して下さい。", "--format"},
        {{"--total", "0"}, "information: 1 以上の値を入力して下さい。", "--total"},
    };
    for (const auto& [options, message, option] : cases) {
        std::vector<std::string> arguments{"number", doc, "-o", output};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const CliRun run = quillmark(arguments);
        // Only a non-zero code is required here, not a particular one.
        EXPECT_NE(run.exitCode, 0) << message;
        EXPECT_THAT(run.out, HasSubstr(message));
        // No question was printed, so values are checked before the confirmation is asked.
        EXPECT_THAT(run.out, Not(HasSubstr("question:"))) << "refused before the confirmation";
        EXPECT_THAT(run.err, HasSubstr("the value to correct is that of " + option));
        EXPECT_THAT(run.err, HasSubstr("the run did not complete"));
        EXPECT_FALSE(std::filesystem::exists(output)) << message;
    }
    // After every refused case the input still has its original bytes.
    EXPECT_EQ(readFileBytes(doc), original);
}

TEST_F(QuillmarkCli, UnknownFontIsABadOption) {
    const CliRun run = quillmark({"number", document("doc.pdf", 1), "--font", "No Such Font"});
    // An unknown font is refused like a bad command line, with 2, not as a failed run.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, HasSubstr("no installed font is named 'No Such Font'"));
}

TEST_F(QuillmarkCli, OptionsReachTheirControls) {
    const std::string doc = document("doc.pdf", 6);
    const std::string output = dir_.file("out.pdf");

    // --size=20 shows the NAME=VALUE form is accepted too; pages 2 to 5 are in range and only the
    // even ones, 2 and 4, get stamps.
    const CliRun run = quillmark({"number", doc, "-o", output, "--font", "IPAGothic", "--size=20", "--from", "2",
                               "--to", "5", "--subset", "even", "--start", "10", "--total", "99", "--style", "ROMAN",
                               "--format", "[%page%-%total%]"});

    ASSERT_EQ(run.exitCode, 0) << run.all();
    // Page 1 lies before --from 2, so it has no stamp.
    EXPECT_THAT(pageText(output, 1), Not(HasSubstr("[")));
    EXPECT_THAT(pageText(output, 2), HasSubstr("[X-CVII]"));  // 10 + 99 - 2 = 107
    EXPECT_THAT(pageText(output, 3), Not(HasSubstr("[")));
    // Page 3 is counted though not stamped: page 2 is 10, page 3 is 11 and page 4 is 12, XII in
    // ROMAN.
    EXPECT_THAT(pageText(output, 4), HasSubstr("[XII-CVII]"));
    // Page 6 lies after --to 5.
    EXPECT_THAT(pageText(output, 6), Not(HasSubstr("[")));
    EXPECT_THAT(runTool("pdffonts " + shellQuote(output)).output, HasSubstr("IPAGothic"));
    const std::vector<PdfWord> words = pdfWords(output, 2);
    const PdfWord* word = findWord(words, "[X-CVII]");
    ASSERT_NE(word, nullptr);
    // The word box includes ascent and descent, so its height only approximates the size, hence
    // the tolerance of 6.
    EXPECT_NEAR(word->yMax - word->yMin, 20, 6) << "size 20";
}

// A font without some characters of the stamp: the stamp is made all the same, and one warning
// after the run names the font and those characters, however many pages and files carry them.
// A font with every character gets no warning.
TEST_F(QuillmarkCli, AFontLackingCharactersOfTheStampIsWarnedAboutOnce) {
    struct Case {
        std::string font;
        std::string format;
        std::string page3, page5;  // the stamps of page 3 of the document and page 2 of the next file
        std::string warning;       // empty: none
    };
    // DejaVu Sans lacks the CJK characters, so it is warned about; the second case gives the same
    // font by its font name with only ASCII characters, and IPAexGothic has every character.
    const Case cases[] = {
        {"DejaVu Sans", "第%page%頁 表紙", "第3頁 表紙", "第5頁 表紙",
         "warning: フォント \"DejaVu Sans\" (DejaVuSans) には次の文字がありません: 第, 頁, 表, 紙 "
         "(スタンプではこれらの文字が空白か四角で表示されます)\n"},
        {"DejaVuSans", "- %page% / %total% -", "- 3 / 5 -", "- 5 / 5 -", ""},
        {"IPAexGothic", "第%page%頁 表紙", "第3頁 表紙", "第5頁 表紙", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font + ": " + c.format);
        // The same names are reused on each pass; document() writes them again so every case
        // starts from unstamped pages.
        const std::string doc = document("doc.pdf", 3);
        const std::string next = document("next.pdf", 2);
        const std::string output = dir_.file("out.pdf");
        // With --serial next.pdf continues the numbering, so its page 2 is page 5 of 5, and it is
        // stamped in place since -o applies to the document only.
        const CliRun run = quillmark(
            {"number", doc, "-o", output, "--font", c.font, "--format", c.format, "--files", next, "--serial"});

        ASSERT_EQ(run.exitCode, 0) << run.all();
        const std::size_t warning = run.out.find("warning:");
        if (c.warning.empty()) {
            EXPECT_EQ(warning, std::string::npos) << run.all();
        } else {
            // The warning is compared exactly from where it starts, for the length of the expected
            // text.
            EXPECT_EQ(run.out.substr(warning, c.warning.size()), c.warning) << run.all();
            // A second search after the first warning must find nothing, though two files and many
            // pages carry the characters.
            EXPECT_EQ(run.out.find("warning:", warning + 1), std::string::npos) << "once: " << run.all();
            // The warning comes after the completion message on stdout.
            EXPECT_GT(warning, run.out.find("information: ページナンバリングが完了しました。")) << "after the run";
        }
        EXPECT_THAT(run.err, Not(HasSubstr("warning:")));
        // Every page is stamped, its text extracting as written.
        EXPECT_EQ(qpdfCheck(output).exitCode, 0);
        EXPECT_THAT(pageText(output, 3), HasSubstr(c.page3));
        // Even where glyphs are missing, extraction returns the characters as written.
        EXPECT_THAT(pageText(next, 2), HasSubstr(c.page5));
    }
}

// A distance is typed while its band or alignment is selected, then the wanted ones are selected.
TEST_F(QuillmarkCli, DistancesFromThePaperEdge) {
    const std::string doc = document("doc.pdf", 1);
    const std::string output = dir_.file("out.pdf");
    // --right-margin is set while --right is selected and --top while --header is; --bottom only
    // sets the footer distance, unused here.
    const CliRun run = quillmark({"number", doc, "-o", output, "--header", "--right", "--right-margin", "20", "--top",
                                  "25", "--bottom", "40", "--format", "EDGE"});
    ASSERT_EQ(run.exitCode, 0) << run.all();
    const std::vector<PdfWord> words = pdfWords(output, 1);
    const PdfWord* word = findWord(words, "EDGE");
    ASSERT_NE(word, nullptr);
    // The test takes the page as 595 pt wide; 20 mm is 20 × 72 / 25.4 ≈ 56.7 pt, so the word
    // should end near 538.3 pt.
    EXPECT_NEAR(word->xMax, 595 - 20 * 72 / 25.4, 2);
    // Word coordinates count from the top; 25 mm ≈ 70.9 pt, so the word must end above about 90.9
    // pt.
    EXPECT_LT(word->yMax, 25 * 72 / 25.4 + 20) << "in the header, near 25 mm from the top";
}

TEST_F(QuillmarkCli, FreePositionFromLeftAndTop) {
    const std::string doc = document("doc.pdf", 1);
    const std::string output = dir_.file("out.pdf");
    // --at gives left and top in millimetres, here 50 and 100.
    const CliRun run = quillmark({"number", doc, "-o", output, "--at", "50,100", "--format", "MARK"});
    ASSERT_EQ(run.exitCode, 0) << run.all();
    const std::vector<PdfWord> words = pdfWords(output, 1);
    const PdfWord* word = findWord(words, "MARK");
    ASSERT_NE(word, nullptr);
    // 50 mm ≈ 141.7 pt from the left edge.
    EXPECT_NEAR(word->xMin, 50 * 72 / 25.4, 2);
    // 100 mm ≈ 283.5 pt; the word must lie within 20 pt of that line.
    EXPECT_GT(word->yMin, 100 * 72 / 25.4 - 20);
    EXPECT_LT(word->yMax, 100 * 72 / 25.4 + 20);
}

TEST_F(QuillmarkCli, PreviewPrintsTheTextOfTheFirstPageOfTheRange) {
    const std::string doc = document("doc.pdf", 10);
    // %date% takes the given --date shaped by --date-format, so only 2024/05/06 appears and the
    // time is dropped.
    const CliRun run = quillmark({"preview", doc, "--from", "3", "--format", "%page% / %total% %date%", "--date",
                               "2024-05-06 07:08:09", "--date-format", "yyyy/mm/dd"});
    ASSERT_EQ(run.exitCode, 0) << run.all();
    // The range starts at page 3, which becomes 1, and pages 3 to 10 make a total of 8.
    EXPECT_EQ(run.out, "1 / 8 2024/05/06\n");
    EXPECT_THAT(run.err, Not(HasSubstr("question:")));

    const CliRun refused = quillmark({"preview", doc, "--size", "0.5"});
    // A refused value in preview exits 1 and prints nothing on stdout; its message goes to stderr,
    // unlike the number command, which prints it on stdout.
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_THAT(refused.err, HasSubstr("information: 1 以上の値を入力して下さい。"));
}

TEST_F(QuillmarkCli, SizesListsRunsOfEqualPages) {
    const std::string doc = dir_.file("mixed.pdf");
    // Page sizes are given in points: A4, A4, US Letter, A4.
    writePdf(doc, {{595, 842}, {595, 842}, {612, 792}, {595, 842}});
    const CliRun run = quillmark({"sizes", doc});
    ASSERT_EQ(run.exitCode, 0) << run.all();
    // Adjacent equal pages share a row; 595 pt × 25.4 / 72 ≈ 209.9 mm and 842 pt ≈ 297.0 mm, and
    // page 4 gets its own row since page 3 breaks the run.
    EXPECT_EQ(run.out,
              "開始ページ\t終了ページ\t幅\t高さ\t回転\n"
              "1\t2\t209.9mm\t297.0mm\t0°\n"
              "3\t3\t215.9mm\t279.4mm\t0°\n"
              "4\t4\t209.9mm\t297.0mm\t0°\n");
}

TEST_F(QuillmarkCli, FontsListsDisplayAndFontNames) {
    const CliRun run = quillmark({"fonts"});
    ASSERT_EQ(run.exitCode, 0) << run.all();
    // The leading newline makes the match cover a whole line: display name, tab, font name.
    EXPECT_THAT(run.out, HasSubstr("\nIPAexゴシック\tIPAexGothic\n"));
}

// A run starts from the built-in defaults unless --stored asks for what earlier runs stored.
TEST_F(QuillmarkCli, StoredSettingsOnlyWhenAsked) {
    const std::string doc = document("doc.pdf", 2);
    const std::string output = dir_.file("out.pdf");
    ASSERT_EQ(quillmark({"number", doc, "-o", output, "--format", "fresh %page%"}).exitCode, 0);
    // Without --stored nothing is written to the registry.
    EXPECT_FALSE(registryWritten()) << "a fresh registry is used and thrown away";

    // With --stored this run's settings are written for later runs.
    ASSERT_EQ(quillmark({"number", doc, "-o", output, "--stored", "--format", "kept %page%"}).exitCode, 0);
    EXPECT_TRUE(registryWritten());
    ASSERT_EQ(quillmark({"number", doc, "-o", output, "--stored"}).exitCode, 0);
    // No --format was given, so the stored "kept %page%" was used.
    EXPECT_THAT(pageText(output, 2), HasSubstr("kept 2"));
    ASSERT_EQ(quillmark({"number", doc, "-o", output}).exitCode, 0);
    // Without --stored the built-in format is used again, although the registry still holds
    // "kept".
    EXPECT_THAT(pageText(output, 2), Not(HasSubstr("kept")));
}

TEST_F(QuillmarkCli, SettingsFileSavedAndLoadedBack) {
    const std::string doc = document("doc.pdf", 2);
    const std::string settings = dir_.file("mine.dat");
    const std::string output = dir_.file("out.pdf");
    // preview stamps nothing, yet --save-settings still writes the file.
    ASSERT_EQ(quillmark({"preview", doc, "--format", "S%page%", "--start", "7", "--save-settings", settings}).exitCode,
              0);
    // The settings file always has this fixed size in the test.
    ASSERT_EQ(readFileBytes(settings).size(), 1252u);

    // Options given with the file override what it holds.
    const CliRun run = quillmark({"number", doc, "-o", output, "--settings", settings, "--start", "8"});
    ASSERT_EQ(run.exitCode, 0) << run.all();
    // The format S%page% comes from the file and --start 8 replaces its 7, so page 1 reads S8.
    EXPECT_THAT(pageText(output, 1), HasSubstr("S8"));

    // A PDF given as a settings file is refused with 1 and an error on stdout.
    const CliRun wrong = quillmark({"number", doc, "-o", output, "--settings", doc});
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_THAT(wrong.out, HasSubstr("error: ページナンバリングで保存したファイルではありません。"));
}

TEST_F(QuillmarkCli, FilesAreNumberedAsOneSeriesOrEachOnItsOwn) {
    const std::string doc = document("doc.pdf", 3);
    const std::string a = document("a.pdf", 2);
    const std::string b = document("b.pdf", 2);
    const std::string output = dir_.file("out.pdf");

    // --serial numbers the three files as one series: 3 + 2 + 2 = 7 pages.
    const CliRun serial = quillmark({"number", doc, "-o", output, "--format", "%page%/%total%", "--files", a, b,
                                  "--serial"});
    ASSERT_EQ(serial.exitCode, 0) << serial.all();
    EXPECT_THAT(serial.out, HasSubstr("information: ページナンバリングが完了しました。"));
    EXPECT_THAT(pageText(output, 3), HasSubstr("3/7"));
    // a.pdf and b.pdf are stamped in place; a.pdf's first page continues at 4.
    EXPECT_THAT(pageText(a, 1), HasSubstr("4/7"));
    EXPECT_THAT(pageText(b, 2), HasSubstr("7/7"));
    EXPECT_EQ(qpdfCheck(a).exitCode, 0);
    EXPECT_EQ(qpdfCheck(b).exitCode, 0);

    const std::string c = document("c.pdf", 2);
    // With --batch each file counts on its own, so two-page c.pdf ends at B2/2.
    const CliRun batch = quillmark({"number", doc, "-o", output, "--format", "B%page%/%total%", "--files", c, "--batch"});
    ASSERT_EQ(batch.exitCode, 0) << batch.all();
    EXPECT_THAT(pageText(c, 2), HasSubstr("B2/2"));

    // A missing extra file fails the run with 1 and a warning, and not even the document's output
    // is written.
    const CliRun missing = quillmark({"number", doc, "-o", dir_.file("none.pdf"), "--files", dir_.file("gone.pdf")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_THAT(missing.out, HasSubstr("warning:"));
    EXPECT_FALSE(std::filesystem::exists(dir_.file("none.pdf")));
}

TEST_F(QuillmarkCli, ReplacementRewritesTheStampedName) {
    const std::string doc = document("report-2024.pdf", 1);
    // The pattern is matched against the name with its extension: "report-2024.pdf" becomes
    // "report_2024", $1 giving the captured digits.
    const CliRun run = quillmark({"preview", doc, "--format", "%fname%", "--replace", "-(\\d+)\\.pdf$", "_$1"});
    ASSERT_EQ(run.exitCode, 0) << run.all();
    EXPECT_EQ(run.out, "report_2024\n");

    const CliRun path = quillmark(
        {"preview", doc, "--format", "%path%", "--replace-mode", "path", "--replace", "^.*/", "DIR/"});
    ASSERT_EQ(path.exitCode, 0) << path.all();
    EXPECT_EQ(path.out, "DIR/report-2024.pdf\n");

    // An unbalanced "(" is not a valid pattern, so preview fails with 1 and the message on stderr.
    const CliRun bad = quillmark({"preview", doc, "--format", "%fname%", "--replace", "(", "x"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_THAT(bad.err, HasSubstr("information: 正規表現パターンが違います。"));
}

TEST_F(QuillmarkCli, MissingDocumentIsReported) {
    // A missing input fails with 1, a run failure, not a command-line error.
    const CliRun run = quillmark({"number", dir_.file("absent.pdf")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("cannot open"));
}

}  // namespace
}  // namespace quillmark::clitest
