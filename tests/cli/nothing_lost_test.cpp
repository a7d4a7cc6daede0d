// A user's only copy of a document survives every way a save can fail: a full disk, a read-only
// file, a missing folder, another process on the same file, a killed run, a name the plug-in's code
// page cannot carry, a document the reader could not read whole. Each case runs the real
// `quillmark` on real files and compares the original byte for byte afterwards.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/support/cli_runner.h"
#include "support/pdf/raw_pdf.h"

namespace quillmark::clitest {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr char kStamp[] = "- %page% / %total% -";

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Two pages sharing one content stream; `pageTwo` is the second page's object text.
std::string twoPagePdf(const std::string& pageTwo) {
    const std::string content = "BT /F1 24 Tf 72 700 Td (Hello) Tj ET";
    return testsupport::rawPdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 6 0 R >> >> >>",
        testsupport::rawStream(content),
        pageTwo,
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    });
}

// The same file with every offset of its cross-reference table moved: readers rebuild the table.
std::string withXrefOffsetsMoved(std::string pdf, int by) {
    static const std::regex entry("(\\d{10}) 00000 n ");
    std::string moved;
    std::sregex_iterator it(pdf.begin(), pdf.end(), entry), end;
    std::size_t copied = 0;
    for (; it != end; ++it) {
        char offset[24];
        std::snprintf(offset, sizeof offset, "%010lld", std::stoll((*it)[1].str()) + by);
        moved += pdf.substr(copied, static_cast<std::size_t>(it->position()) - copied) + offset + " 00000 n ";
        copied = static_cast<std::size_t>(it->position() + it->length());
    }
    return moved + pdf.substr(copied);
}

const std::string kGoodPageTwo =
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 6 0 R >> >> >>";

// The second page's annotations cannot be parsed: the reader replaces them with null.
const std::string kDamaged = twoPagePdf(
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 6 0 R >> >> "
    "/Annots [ 1 2 <<< /X (unterminated ");

class NothingLost : public ::testing::Test {
protected:
    CliRun quillmark(std::vector<std::string> arguments) {
        return runQuillmark(arguments, {"QUILLMARK_REGISTRY_DIR=" + registry_.path(), "TZ=UTC"});
    }
    CliRun number(const std::string& path, std::vector<std::string> more = {}) {
        std::vector<std::string> arguments{"number", path, "--footer", "--center", "--format", kStamp};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return quillmark(arguments);
    }
    std::string document(const std::string& name, int pages, const std::string& folder = "") {
        const std::string path = (folder.empty() ? dir_.path() : folder) + "/" + name;
        writePdf(path, pages);
        return path;
    }

    TempDir dir_;
    TempDir registry_;
};

// A tmpfs of the given size, mounted for the test (root only); unmounted afterwards.
class SmallDisk {
public:
    explicit SmallDisk(std::uintmax_t bytes) {
        const std::uintmax_t rounded = (bytes + 4095) / 4096 * 4096;
        mounted_ = runTool("mount -t tmpfs -o size=" + std::to_string(rounded) + " tmpfs " + shellQuote(folder_.path()) +
                           " 2>/dev/null")
                       .exitCode == 0;
    }
    ~SmallDisk() {
        if (mounted_) runTool("umount " + shellQuote(folder_.path()));
    }
    bool mounted() const { return mounted_; }
    std::string file(const std::string& name) const { return folder_.file(name); }
    const std::string& path() const { return folder_.path(); }

private:
    TempDir folder_;
    bool mounted_ = false;
};

TEST_F(NothingLost, AFullDiskNeverCostsTheOriginalOrPassesAHalfFileForAGoodOne) {
    const std::string source = document("source.pdf", 400);
    const std::string original = readFileBytes(source);
    struct Case {
        const char* name;
        std::uintmax_t spare;                 // bytes free beside the document
        std::vector<std::string> options;
        std::vector<std::string> filesAfter;  // what the folder holds after the failed run
    };
    const std::string backupName = "ﾊﾞｯｸｱｯﾌﾟ ～ doc.pdf";
    const std::vector<Case> cases{
        {"backup does not fit", 8192, {"--backup"}, {"doc.pdf"}},
        {"save in place does not fit", 8192, {"--no-backup"}, {"doc.pdf"}},
        {"backup fits, save does not", original.size() + 8192, {"--backup"}, {"doc.pdf", backupName}},
    };
    for (const Case& c : cases) {
        SmallDisk disk(original.size() + c.spare);
        if (!disk.mounted()) GTEST_SKIP() << "mounting a small file system needs root";
        const std::string doc = disk.file("doc.pdf");
        writeFileBytes(doc, original);
        const CliRun run = number(doc, c.options);
        EXPECT_EQ(run.exitCode, 1) << c.name << "\n" << run.all();
        EXPECT_THAT(run.all(), HasSubstr("ディスクの空き容量が足り")) << c.name;
        EXPECT_THAT(run.all(), HasSubstr("not saved " + doc)) << c.name;
        EXPECT_TRUE(readFileBytes(doc) == original) << c.name;
        EXPECT_EQ(namesIn(disk.path()), c.filesAfter) << c.name;
        // A backup is announced only when it was written whole.
        const bool backupWritten = c.filesAfter.size() == 2;
        EXPECT_EQ(run.all().find("以下のファイル名でバックアップを作成しました") != std::string::npos, backupWritten);
        if (backupWritten) {
            EXPECT_TRUE(readFileBytes(disk.file(backupName)) == original) << "a complete backup";
        }
        // The next run, with room to write, works.
        const CliRun next = number(doc, {"-o", dir_.file(std::string("numbered-") + c.name + ".pdf")});
        EXPECT_EQ(next.exitCode, 0) << next.all();
    }

    SmallDisk disk(8192);
    if (!disk.mounted()) GTEST_SKIP();
    const CliRun copy = number(source, {"-o", disk.file("out.pdf")});
    EXPECT_EQ(copy.exitCode, 1) << copy.all();
    EXPECT_THAT(copy.all(), HasSubstr("ディスクの空き容量が足りません"));
    EXPECT_TRUE(namesIn(disk.path()).empty());
    EXPECT_TRUE(readFileBytes(source) == original);
}

TEST_F(NothingLost, ReadOnlyFilesAndMissingFoldersAreRefusedBeforeAnythingIsStamped) {
    const std::string doc = document("signed.pdf", 2);
    const std::string original = readFileBytes(doc);
    ::chmod(doc.c_str(), 0444);
    const CliRun readOnly = number(doc);
    EXPECT_EQ(readOnly.exitCode, 1);
    EXPECT_THAT(readOnly.all(), HasSubstr("読み取り専用"));
    ::chmod(doc.c_str(), 0644);
    EXPECT_TRUE(readFileBytes(doc) == original);

    const CliRun settings = number(doc, {"--save-settings", dir_.file("missing/settings.dat")});
    EXPECT_EQ(settings.exitCode, 1) << settings.all();
    EXPECT_THAT(settings.all(), HasSubstr("not saved"));
    EXPECT_THAT(settings.all(), Not(HasSubstr("ページナンバリングが完了しました")));
    EXPECT_TRUE(readFileBytes(doc) == original);
    EXPECT_EQ(namesIn(dir_.path()), std::vector<std::string>{"signed.pdf"});

    const CliRun copy = number(doc, {"-o", dir_.file("missing/out.pdf")});
    EXPECT_EQ(copy.exitCode, 1);
    EXPECT_THAT(copy.all(), HasSubstr("保存先のフォルダがありません"));
}

TEST_F(NothingLost, ASecondRunOnTheSameFileIsRefusedAndNoRunsStampsAreLost) {
    const std::string doc = document("doc.pdf", 3);
    const std::string original = readFileBytes(doc);
    {
        // Another run holds the document.
        const int held = ::open(doc.c_str(), O_RDONLY);
        ASSERT_EQ(::flock(held, LOCK_EX), 0);
        const CliRun refused = number(doc, {"--no-backup"});
        ::close(held);
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_THAT(refused.all(), HasSubstr("使用中"));
        EXPECT_TRUE(readFileBytes(doc) == original);
    }
    // Two real runs at once: every run that says it saved finds its stamp in the file.
    for (int round = 0; round < 3; ++round) {
        writeFileBytes(doc, original);
        CliRun first, second;
        std::thread a([&] { first = quillmark({"number", doc, "--no-backup", "--format", "AAA%page%"}); });
        std::thread b([&] { second = quillmark({"number", doc, "--no-backup", "--format", "BBB%page%"}); });
        a.join();
        b.join();
        EXPECT_TRUE(first.exitCode == 0 || second.exitCode == 0) << first.all() << second.all();
        const std::string text = pageText(doc, 1);
        for (const auto& [run, stamp] : {std::pair{&first, "AAA1"}, std::pair{&second, "BBB1"}}) {
            if (run->exitCode == 0) {
                EXPECT_THAT(text, HasSubstr(stamp));
            } else {
                EXPECT_THAT(run->all(), HasSubstr("not saved"));
            }
        }
        EXPECT_EQ(qpdfCheck(doc).exitCode, 0);
    }
}

TEST_F(NothingLost, AKilledSaveLeavesTheOldRevisionOrTheNewOneAndNoTemporaries) {
    const std::string doc = document("long.pdf", 3000);
    const std::string original = readFileBytes(doc);
    for (int delayMs : {20, 80, 200, 400, 700, 1000}) {
        writeFileBytes(doc, original);
        const pid_t child = ::fork();
        if (child == 0) {
            const std::string registry = "QUILLMARK_REGISTRY_DIR=" + registry_.path();
            ::putenv(const_cast<char*>(registry.c_str()));
            ::execl(QUILLMARK_CLI_PATH, "quillmark", "number", doc.c_str(), "--no-backup", "--format", kStamp,
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const std::string after = readFileBytes(doc);
        if (after != original) {  // the update was appended after the old bytes, whole or not yet committed
            EXPECT_TRUE(after.compare(0, original.size(), original) == 0) << "killed after " << delayMs << " ms";
            EXPECT_EQ(qpdfCheck(doc).exitCode, 0) << "killed after " << delayMs << " ms";
            EXPECT_EQ(pdfPageCount(doc), 3000);
            const std::string lastPage = pageText(doc, 3000);
            const bool committed = lastPage.find("3000 / 3000") != std::string::npos;
            // An update cut off before its commit still reads as the earlier revision: no page stamped.
            if (!committed) {
                EXPECT_THAT(pageText(doc, 1), Not(HasSubstr("1 / 3000")));
            }
        }
        for (const std::string& name : namesIn(dir_.path())) EXPECT_EQ(name, "long.pdf") << delayMs;
    }
    EXPECT_EQ(number(doc, {"--no-backup"}).exitCode, 0);
    EXPECT_EQ(namesIn(dir_.path()), std::vector<std::string>{"long.pdf"});
}

TEST_F(NothingLost, NamesTheCodePageCannotCarryAreRefusedAndNoSiblingIsTouched) {
    // Each name, and the sibling its code page 932 form would lead to.
    const std::vector<std::pair<std::string, std::string>> names{
        {"café.pdf", "caf?.pdf"},
        {"4月\u301C6月.pdf", "4月\uFF5E6月.pdf"},
        {"A\u2212B.pdf", "A\uFF0DB.pdf"},
        {"x\u2016y.pdf", "x\u2225y.pdf"},
    };
    for (const auto& [name, sibling] : names) {
        TempDir folder;
        const std::string doc = document(name, 2, folder.path());
        const std::string other = document(sibling, 2, folder.path());
        const std::string docBytes = readFileBytes(doc);
        const std::string otherBytes = readFileBytes(other);
        const CliRun run = number(doc);
        EXPECT_EQ(run.exitCode, 1) << name << "\n" << run.all();
        EXPECT_THAT(run.all(), HasSubstr("扱えない文字")) << name;
        EXPECT_TRUE(readFileBytes(doc) == docBytes) << name;
        EXPECT_TRUE(readFileBytes(other) == otherBytes) << sibling;
        EXPECT_EQ(namesIn(folder.path()).size(), 2u) << "no backup of " << name;

        // As a list file, as the output, as a settings file: refused the same way.
        const std::string plain = document("plain.pdf", 1, folder.path());
        const std::string plainBytes = readFileBytes(plain);
        for (const std::vector<std::string>& more :
             {std::vector<std::string>{"--files", doc}, {"-o", folder.file("out-" + name)},
              {"--save-settings", folder.file(name + ".dat")}}) {
            const CliRun listed = number(plain, more);
            EXPECT_EQ(listed.exitCode, 1) << name;
            EXPECT_TRUE(readFileBytes(plain) == plainBytes) << name;
        }
        EXPECT_EQ(namesIn(folder.path()).size(), 3u) << name;
    }
}

TEST_F(NothingLost, TheLastLinesSayWhichFilesWereSaved) {
    const std::string first = document("first.pdf", 2);
    const std::string second = document("second.pdf", 2);
    // It opens, and is stamped, but cannot be saved without losing a part of it.
    const std::string broken = dir_.file("broken.pdf");
    writeFileBytes(broken, kDamaged);
    const std::string last = document("last.pdf", 2);
    const std::string lastBytes = readFileBytes(last);

    const CliRun run = number(first, {"--no-backup", "--files", second, broken, last});
    EXPECT_EQ(run.exitCode, 1) << run.all();
    EXPECT_THAT(run.all(), HasSubstr("saved " + second));
    EXPECT_THAT(run.all(), HasSubstr("not saved " + broken));
    EXPECT_THAT(run.all(), HasSubstr("not saved " + last));
    EXPECT_THAT(run.all(), Not(HasSubstr("nothing was saved")));
    EXPECT_THAT(pageText(second, 1), HasSubstr("3 / 8"));
    EXPECT_TRUE(readFileBytes(last) == lastBytes);
}

TEST_F(NothingLost, ADocumentTheReaderCouldNotReadWholeIsSavedOnlyWithConsent) {
    // The second page's object cannot be parsed: the reader would replace it with null.
    const std::string damaged = kDamaged;
    const std::string doc = dir_.file("damaged.pdf");
    writeFileBytes(doc, damaged);
    for (const std::vector<std::string>& more : {std::vector<std::string>{"--no-backup"}, {"-o", dir_.file("out.pdf")}}) {
        const CliRun refused = number(doc, more);
        EXPECT_EQ(refused.exitCode, 1) << refused.all();
        EXPECT_THAT(refused.all(), HasSubstr("読み取れなかった"));
        EXPECT_TRUE(readFileBytes(doc) == damaged);
        EXPECT_FALSE(fs::exists(dir_.file("out.pdf")));
    }
    // A backup of the unchanged document is its bytes, whatever the reader made of them.
    const CliRun withBackup = number(doc, {"--backup"});
    EXPECT_EQ(withBackup.exitCode, 1);
    EXPECT_TRUE(readFileBytes(dir_.file("ﾊﾞｯｸｱｯﾌﾟ ～ damaged.pdf")) == damaged);

    // With consent the document is saved without the part (here: the whole second page).
    const CliRun accepted = number(doc, {"--no-backup", "--allow-incomplete"});
    EXPECT_EQ(accepted.exitCode, 0) << accepted.all();
    EXPECT_THAT(pageText(doc, 1), HasSubstr("1 / 2"));

    // A repaired cross-reference table, a missing header or a key given twice loses nothing: no
    // consent needed.
    const std::string good = twoPagePdf(kGoodPageTwo);
    const std::pair<const char*, std::string> repairs[] = {
        {"xref", withXrefOffsetsMoved(good, 7)},
        {"header", "%PXF-1.x\n" + good.substr(9)},
        {"duplicated key", twoPagePdf("<< /Type /Page /Type /Page" + kGoodPageTwo.substr(14))},
    };
    for (const auto& [name, bytes] : repairs) {
        const std::string repaired = dir_.file(std::string("repaired-") + name + ".pdf");
        writeFileBytes(repaired, bytes);
        const CliRun run = number(repaired, {"--no-backup"});
        EXPECT_EQ(run.exitCode, 0) << name << ": " << run.all();
        EXPECT_EQ(pdfPageCount(repaired), 2) << name;
        EXPECT_THAT(pageText(repaired, 2), HasSubstr("2 / 2")) << name;
    }
}

}  // namespace
}  // namespace quillmark::clitest
