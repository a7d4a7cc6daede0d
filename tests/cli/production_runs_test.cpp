// Production runs of `quillmark number`: a dry run does the whole job (series, backups, checks) and
// writes nothing; --log writes one CSV record per file, the same for a dry run and the real run; a
// progress line shows on a terminal only. Real files, checked byte for byte and with poppler.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/support/cli_runner.h"

namespace quillmark::clitest {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr char kStamp[] = "- %page% / %total% -";

// Every file of a folder with its bytes: a dry run must leave this exactly as it was.
std::map<std::string, std::string> folderSnapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files[entry.path().filename().string()] = readFileBytes(entry.path().string());
    }
    return files;
}

std::vector<std::string> linesStartingWith(const std::string& text, const std::string& prefix) {
    std::vector<std::string> found;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return found;
}

// The log with each record's last field ("yes" in a dry run) set to "no".
std::string asRealRunLog(const std::string& log) { return std::regex_replace(log, std::regex(",yes\r\n"), ",no\r\n"); }

class ProductionRuns : public ::testing::Test {
protected:
    CliRun quillmark(std::vector<std::string> arguments) {
        return runQuillmark(arguments, {"QUILLMARK_REGISTRY_DIR=" + registry_.path(), "TZ=UTC"});
    }
    std::string document(const std::string& name, int pages) {
        const std::string path = dir_.file(name);
        writePdf(path, pages);
        return path;
    }
    std::vector<std::string> numberJob(const std::vector<std::string>& more) const {
        std::vector<std::string> arguments{"number", dir_.file("a.pdf"), "--files", dir_.file(kOddName), dir_.file("c.pdf"),
                                           "--backup", "--footer", "--center", "--format", kStamp};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    }
    void makeJobFiles() {
        document("a.pdf", 3);
        document(kOddName, 2);
        document("c.pdf", 1);
    }

    static constexpr char kOddName[] = "b, \"quoted\" 書類.pdf";
    TempDir dir_;   // the documents, and nothing else
    TempDir logs_;  // the logs, apart from the documents
    TempDir registry_;
};

// Serial and batch jobs with backups: the dry run changes no byte and adds no file, tells what each
// file would receive and where its backup would go; the real run then does just that, and both logs
// are equal but for the column that says which was the dry run.
TEST_F(ProductionRuns, ADryRunWritesNothingAndForetellsTheRealRun) {
    struct Case {
        const char* mode;
        std::vector<std::string> expectedLines;  // after "quillmark: would save PATH: "
    };
    const Case cases[] = {
        {"--serial",
         {"pages 1-3, \"- 1 / 6 -\" … \"- 3 / 6 -\"", "pages 1-2, \"- 4 / 6 -\" … \"- 5 / 6 -\"",
          "page 1, \"- 6 / 6 -\" … \"- 6 / 6 -\""}},
        {"--batch",
         {"pages 1-3, \"- 1 / 3 -\" … \"- 3 / 3 -\"", "pages 1-2, \"- 1 / 2 -\" … \"- 2 / 2 -\"",
          "page 1, \"- 1 / 1 -\" … \"- 1 / 1 -\""}},
    };
    for (const Case& job : cases) {
        SCOPED_TRACE(job.mode);
        for (const auto& entry : fs::directory_iterator(dir_.path())) fs::remove(entry.path());
        makeJobFiles();
        const auto before = folderSnapshot(dir_.path());
        const std::string dryLog = logs_.file(std::string("dry") + job.mode + ".csv");
        const std::string realLog = logs_.file(std::string("real") + job.mode + ".csv");

        const CliRun dry = quillmark(numberJob({job.mode, "--dry-run", "--log", dryLog}));
        ASSERT_EQ(dry.exitCode, 0) << dry.all();
        EXPECT_EQ(folderSnapshot(dir_.path()), before) << "a dry run changes no byte and writes no file";
        const std::vector<std::string> files{dir_.file("a.pdf"), dir_.file(kOddName), dir_.file("c.pdf")};
        for (std::size_t i = 0; i < files.size(); ++i) {
            EXPECT_THAT(dry.err, HasSubstr("quillmark: would save " + files[i] + ": " + job.expectedLines[i] + "\n"));
            EXPECT_THAT(dry.err, HasSubstr("quillmark: would back up " + files[i] + " to " +
                                           dir_.file("ﾊﾞｯｸｱｯﾌﾟ ～ " + fs::path(files[i]).filename().string()) + "\n"));
        }
        EXPECT_THAT(dry.err, Not(HasSubstr("quillmark: saved")));
        EXPECT_THAT(dry.err, HasSubstr("quillmark: dry run: no file is written"));

        const CliRun real = quillmark(numberJob({job.mode, "--log", realLog}));
        ASSERT_EQ(real.exitCode, 0) << real.all();
        for (const std::string& file : files) {
            EXPECT_TRUE(fs::exists(dir_.file("ﾊﾞｯｸｱｯﾌﾟ ～ " + fs::path(file).filename().string()))) << file;
            EXPECT_EQ(qpdfCheck(file).exitCode, 0) << file;
        }
        const std::string firstOfB = job.expectedLines[1].substr(job.expectedLines[1].find('"') + 1, 9);
        EXPECT_THAT(pageText(files[1], 1), HasSubstr(firstOfB)) << "the stamp the dry run named is on the page";
        EXPECT_EQ(asRealRunLog(readFileBytes(dryLog)), readFileBytes(realLog));
        EXPECT_NE(readFileBytes(dryLog), readFileBytes(realLog)) << "the dry run's log says it was one";
    }
}

// The checks before a run (a read-only file, a file another run holds, a folder that does not exist)
// refuse a dry run with the same words as the real run, and the file stays as it was.
TEST_F(ProductionRuns, ADryRunMeetsTheSameRefusalsAsTheRealRun) {
    struct Case {
        const char* name;
        std::function<std::vector<std::string>(const std::string& file)> prepare;  // the arguments after FILE
        const char* reason;
    };
    int heldFd = -1;
    const Case cases[] = {
        {"read-only file", [](const std::string& file) { ::chmod(file.c_str(), 0444); return std::vector<std::string>{}; },
         "ファイルが読み取り専用です"},
        {"file held by another run",
         [&](const std::string& file) {
             heldFd = ::open(file.c_str(), O_RDONLY);
             ::flock(heldFd, LOCK_EX);
             return std::vector<std::string>{};
         },
         ""},
        {"copy into a missing folder",
         [&](const std::string&) { return std::vector<std::string>{"-o", dir_.file("missing/out.pdf")}; },
         "保存先のフォルダがありません"},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.name);
        const std::string file = document(std::string(check.name) + ".pdf", 2);
        std::vector<std::string> arguments{"number", file, "--format", kStamp};
        const std::vector<std::string> more = check.prepare(file);
        arguments.insert(arguments.end(), more.begin(), more.end());
        const std::string original = readFileBytes(file);

        std::vector<std::string> dryArguments = arguments;
        dryArguments.push_back("--dry-run");
        const CliRun dry = quillmark(dryArguments);
        const CliRun real = quillmark(arguments);
        if (heldFd >= 0) ::close(std::exchange(heldFd, -1));

        EXPECT_EQ(dry.exitCode, 1) << dry.all();
        EXPECT_EQ(real.exitCode, 1) << real.all();
        const std::vector<std::string> refusal = linesStartingWith(dry.err, "quillmark: not saved ");
        ASSERT_FALSE(refusal.empty()) << dry.all();
        EXPECT_THAT(refusal.front(), HasSubstr(check.reason));
        EXPECT_EQ(refusal, linesStartingWith(real.err, "quillmark: not saved "));
        EXPECT_EQ(readFileBytes(file), original);
        ::chmod(file.c_str(), 0644);
    }
}

// A dry run stores no settings: it refuses --save-settings, and with --stored it reads the stored
// settings from a copy, so the registry stays as it was.
TEST_F(ProductionRuns, ADryRunStoresNoSettings) {
    const std::string doc = document("doc.pdf", 2);
    const CliRun refused = quillmark({"number", doc, "--dry-run", "--save-settings", dir_.file("s.qms")});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_THAT(refused.err, HasSubstr("--save-settings does not apply with --dry-run"));
    EXPECT_FALSE(fs::exists(dir_.file("s.qms")));

    ASSERT_EQ(quillmark({"number", doc, "-o", logs_.file("out.pdf"), "--stored", "--format", "stored %page%"}).exitCode, 0);
    const auto stored = folderSnapshot(registry_.path());
    ASSERT_FALSE(stored.empty()) << "a real run with --stored stores its settings";
    const CliRun dry = quillmark({"number", doc, "--stored", "--dry-run", "--format", "other %page%"});
    ASSERT_EQ(dry.exitCode, 0) << dry.all();
    EXPECT_THAT(dry.err, HasSubstr("\"other 1\""));
    EXPECT_EQ(folderSnapshot(registry_.path()), stored);
    const CliRun again = quillmark({"number", doc, "--stored", "--dry-run"});
    EXPECT_THAT(again.err, HasSubstr("\"stored 1\"")) << "the stored settings are those of the real run";
}

// The log read by an independent CSV reader: a header, one record per file in the order of the job,
// fields with commas, quotes and Japanese intact; UTF-8 with a byte order mark, CR LF line ends.
TEST_F(ProductionRuns, TheLogIsCsvThatAnotherReaderTakesApart) {
    makeJobFiles();
    const std::string log = logs_.file("job log.csv");
    const CliRun run = quillmark({"number", dir_.file("a.pdf"), "--files", dir_.file(kOddName), dir_.file("c.pdf"),
                                  "--format", "第%page%頁, \"%fname%\"", "--log", log});
    ASSERT_EQ(run.exitCode, 0) << run.all();
    const std::string bytes = readFileBytes(log);
    ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    const auto lineEnds = std::count(bytes.begin(), bytes.end(), '\n');
    EXPECT_EQ(lineEnds, 4) << "a header and three records";
    EXPECT_EQ(std::regex_replace(bytes, std::regex("\r\n"), "").find('\n'), std::string::npos)
        << "every line ends with CR LF";
    // Python's csv module prints each field on a line of its own, records apart by a blank line.
    const testsupport::ToolResult parsed = runTool(
        "python3 -c " +
        shellQuote("import csv,sys\n"
                   "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                   "    for row in csv.reader(f, strict=True):\n"
                   "        print('\\n'.join('[' + x + ']' for x in row)); print()\n") +
        " " + shellQuote(log));
    ASSERT_EQ(parsed.exitCode, 0) << parsed.output;
    const std::string expected =
        "[file]\n[first_text]\n[last_text]\n[pages_stamped]\n[page_count]\n[outcome]\n[reason]\n[dry_run]\n\n"
        "[" + dir_.file("a.pdf") + "]\n[第1頁, \"a.pdf\"]\n[第3頁, \"a.pdf\"]\n[3]\n[3]\n[saved]\n[]\n[no]\n\n"
        "[" + dir_.file(kOddName) + "]\n[第4頁, \"" + kOddName + "\"]\n[第5頁, \"" + kOddName +
        "\"]\n[2]\n[2]\n[saved]\n[]\n[no]\n\n"
        "[" + dir_.file("c.pdf") + "]\n[第6頁, \"c.pdf\"]\n[第6頁, \"c.pdf\"]\n[1]\n[1]\n[saved]\n[]\n[no]\n\n";
    EXPECT_EQ(parsed.output, expected);
}

// A log that cannot be written is refused before anything is stamped.
TEST_F(ProductionRuns, ALogThatCannotBeWrittenStopsTheJobFirst) {
    const std::string doc = document("doc.pdf", 2);
    const auto before = folderSnapshot(dir_.path());
    const CliRun run = quillmark({"number", doc, "--format", kStamp, "--log", logs_.file("missing/log.csv")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("the log cannot be written: 保存先のフォルダがありません"));
    EXPECT_EQ(folderSnapshot(dir_.path()), before);
}

// On a terminal (a pseudo-terminal made by script(1)) standard error shows the progress line, each
// update over the last, cleared at the end; anywhere else nothing of it.
TEST_F(ProductionRuns, TheProgressLineShowsOnATerminalOnly) {
    document("a.pdf", 2);
    document("b.pdf", 2);
    const std::vector<std::string> job{"number", dir_.file("a.pdf"), "--files", dir_.file("b.pdf"), "--format", kStamp,
                                       "--dry-run"};
    std::string command = "env QUILLMARK_REGISTRY_DIR=" + shellQuote(registry_.path()) + " " + shellQuote(QUILLMARK_CLI_PATH);
    for (const std::string& argument : job) command += " " + shellQuote(argument);
    const testsupport::ToolResult onTerminal = runTool("script -qec " + shellQuote(command) + " /dev/null");
    ASSERT_EQ(onTerminal.exitCode, 0) << onTerminal.output;
    const std::string erase = "\r\x1b[K";
    for (const char* update : {"file 1 of 2 (a.pdf): page 1 of 2, 25%", "file 1 of 2 (a.pdf): page 2 of 2, 50%",
                               "file 2 of 2 (b.pdf): page 1 of 2, 75%", "file 2 of 2 (b.pdf): page 2 of 2, 100%"}) {
        EXPECT_THAT(onTerminal.output, HasSubstr(erase + update)) << update;
    }
    const std::size_t last = onTerminal.output.rfind("100%");
    ASSERT_NE(last, std::string::npos);
    EXPECT_EQ(onTerminal.output.substr(last + 4, erase.size()), erase) << "the line is cleared at the end";

    const CliRun elsewhere = quillmark(job);
    ASSERT_EQ(elsewhere.exitCode, 0);
    EXPECT_THAT(elsewhere.err, Not(HasSubstr("file 1 of 2")));
    EXPECT_THAT(elsewhere.all(), Not(HasSubstr("\r")));
}

}  // namespace
}  // namespace quillmark::clitest
