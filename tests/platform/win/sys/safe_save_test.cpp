/*
 * Tests saveFile, which writes a file's new bytes through a producer callback into a temporary and
 * puts it in place of the old file only after every step has succeeded. A fault hook makes a
 * chosen step fail with a chosen errno. Each test then checks the SaveFailure it maps to, that the
 * old bytes survive, and that no temporary remains in the folder. Other tests cover producers that
 * give up or throw, read-only and missing targets, mode and owner kept through a symlink, and
 * files locked by another process or replaced since they were read. The rest cover removal of
 * temporaries whose process has died and the settings-file writers FileHandle and writeFileBytes.
 */
#include "win/sys/safe_save.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "win/sys/cp932.h"
#include "win/sys/file_system.h"

using namespace win::sys;
namespace fs = std::filesystem;

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Lists bare file names, so a test can require the folder to hold exactly the target and no
// temporary.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

// The producer reports success as the result of its single write.
SaveResult saveText(const std::string& path, const std::string& text, const SaveOptions& options = {}) {
    return saveFile(path, [&](SaveSink& sink) { return sink.write(text.data(), text.size()); }, options);
}

// Removes the fault hook whatever the test did.
class SafeSaveTest : public ::testing::Test {
protected:
    // The fault hook is set through a free function and outlives each test, so it is cleared here.
    void TearDown() override { setSaveFaultHook({}); }
    testsupport::TempDir dir_;
};

struct StepFault {
    SaveStep step;
    int error;
    SaveFailure expected;
};

TEST_F(SafeSaveTest, AFailureAtAnyStepLeavesTheFileAsItWasAndNothingBeside) {
    // Each step fails in turn. ENOSPC and EDQUOT map to DiskFull, EACCES to AccessDenied, and EIO
    // and EXDEV to Failed.
    const StepFault faults[] = {
        {SaveStep::Create, ENOSPC, SaveFailure::DiskFull},  {SaveStep::Create, EACCES, SaveFailure::AccessDenied},
        {SaveStep::Write, ENOSPC, SaveFailure::DiskFull},   {SaveStep::Write, EDQUOT, SaveFailure::DiskFull},
        {SaveStep::Write, EIO, SaveFailure::Failed},        {SaveStep::Sync, EIO, SaveFailure::Failed},
        {SaveStep::Sync, ENOSPC, SaveFailure::DiskFull},    {SaveStep::Verify, EIO, SaveFailure::Failed},
        {SaveStep::Link, ENOSPC, SaveFailure::DiskFull},    {SaveStep::Close, EIO, SaveFailure::Failed},
        {SaveStep::Rename, EXDEV, SaveFailure::Failed},     {SaveStep::Rename, EACCES, SaveFailure::AccessDenied},
    };
    const std::string path = dir_.file("contract.pdf");
    const std::string original(300000, 'o');  // more than one buffer, so writes happen mid-way
    writeAll(path, original);
    const std::optional<FileVersion> version = fileVersionOf(path);
    for (const StepFault& fault : faults) {
        // Every call of the chosen step fails, not only the first.
        setSaveFaultHook([&](SaveStep step, const std::string&) { return step == fault.step ? fault.error : 0; });
        SaveOptions options;
        options.expectedVersion = version;
        // The new content is longer than the old, so any write that reached the real file would
        // show in the comparison below.
        const SaveResult result = saveText(path, std::string(400000, 'n'), options);
        EXPECT_EQ(result.failure, fault.expected) << static_cast<int>(fault.step) << " " << fault.error;
        EXPECT_EQ(result.step, fault.step);
        // The result carries the errno the hook returned.
        EXPECT_EQ(result.systemError, fault.error);
        EXPECT_TRUE(readAll(path) == original) << static_cast<int>(fault.step);
        EXPECT_EQ(namesIn(dir_.path()), std::vector<std::string>{"contract.pdf"});
        // Every failure has a message to show.
        EXPECT_FALSE(describeSaveFailure(result, path).empty());
    }
    setSaveFaultHook({});
    ASSERT_TRUE(saveText(path, "new").ok());  // the next save works
    EXPECT_EQ(readAll(path), "new");
}

TEST_F(SafeSaveTest, AProducerThatGivesUpOrThrowsLeavesTheFileAsItWas) {
    const std::string path = dir_.file("a.dat");
    writeAll(path, "old");
    // && false makes the producer report failure after writing, so the save must discard the
    // half-written bytes.
    EXPECT_FALSE(saveFile(path, [](SaveSink& sink) { return sink.write("half", 4) && false; }).ok());
    // The producer's exception passes out of saveFile, and the file and folder are still left as
    // they were.
    EXPECT_THROW(saveFile(path, [](SaveSink& sink) -> bool {
                     sink.write("half", 4);
                     throw std::runtime_error("broken");
                 }),
                 std::runtime_error);
    EXPECT_EQ(readAll(path), "old");
    EXPECT_EQ(namesIn(dir_.path()), std::vector<std::string>{"a.dat"});
}

TEST_F(SafeSaveTest, RefusesReadOnlyFilesMissingFoldersAndFolders) {
    const std::string readOnly = dir_.file("signed.pdf");
    writeAll(readOnly, "signed");
    ::chmod(readOnly.c_str(), 0444);
    EXPECT_EQ(saveText(readOnly, "x").failure, SaveFailure::ReadOnlyFile);  // also for root
    EXPECT_EQ(readAll(readOnly), "signed");
    // A target in a folder that does not exist reports MissingFolder.
    EXPECT_EQ(saveText(dir_.file("missing/x.pdf"), "x").failure, SaveFailure::MissingFolder);
    fs::create_directory(dir_.file("folder"));
    // A folder at the target path reports NotAFile and is left in place.
    EXPECT_EQ(saveText(dir_.file("folder"), "x").failure, SaveFailure::NotAFile);
    EXPECT_TRUE(fs::is_directory(dir_.file("folder")));
}

TEST_F(SafeSaveTest, KeepsModeOwnerAndGroupAndSavesThroughLinks) {
    const std::string path = dir_.file("doc.pdf");
    writeAll(path, "old");
    ::chmod(path.c_str(), 0640);
    const bool root = ::geteuid() == 0;
    // Only root can give the file another owner and group, so those checks run only as root.
    if (root) {
        ASSERT_EQ(::chown(path.c_str(), 4321, 8765), 0);
    }
    fs::create_symlink(path, dir_.file("link.pdf"));

    // Saving through the link replaces the file it points to, and the link itself stays a link.
    ASSERT_TRUE(saveText(dir_.file("link.pdf"), "new").ok());
    EXPECT_TRUE(fs::is_symlink(dir_.file("link.pdf")));
    EXPECT_EQ(readAll(path), "new");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // All mode bits are compared, so the new file must have exactly the old 0640.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(info.st_uid, 4321u);
        EXPECT_EQ(info.st_gid, 8765u);
    }
}

TEST_F(SafeSaveTest, RefusesAFileThatChangedOrIsBeingSavedByAnotherProcess) {
    const std::string path = dir_.file("doc.pdf");
    writeAll(path, "as read");
    const int held = ::open(path.c_str(), O_RDONLY);
    SaveOptions options;
    // The version and the descriptor of the file as it was read guard the save.
    options.expectedVersion = fileVersionOf(held);
    options.guardFd = held;

    // Another process holds the file's lock: the save is refused, not queued behind it.
    int locked[2];
    // The pipe lets the child report that it holds the lock before the save is tried.
    ASSERT_EQ(::pipe(locked), 0);
    const pid_t other = ::fork();
    if (other == 0) {
        // The child takes an exclusive flock, writes one byte to the pipe, then waits until it is
        // killed.
        const int fd = ::open(path.c_str(), O_RDONLY);
        ::flock(fd, LOCK_EX);
        (void)!::write(locked[1], "L", 1);
        ::pause();
        ::_exit(0);
    }
    char signal = 0;
    // Blocks until the child's byte arrives.
    ASSERT_EQ(::read(locked[0], &signal, 1), 1);
    // The save returns InUse at once instead of waiting for the lock.
    EXPECT_EQ(saveText(path, "mine", options).failure, SaveFailure::InUse);
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    ::close(locked[0]);
    ::close(locked[1]);
    EXPECT_EQ(readAll(path), "as read");

    // Another program replaced the file since it was read.
    writeAll(dir_.file("theirs"), "theirs");
    // Renaming another file over the path changes what the path names, so the held version no
    // longer matches.
    fs::rename(dir_.file("theirs"), path);
    EXPECT_EQ(saveText(path, "mine", options).failure, SaveFailure::ChangedOnDisk);
    EXPECT_EQ(readAll(path), "theirs");
    ::close(held);
}

TEST_F(SafeSaveTest, TemporariesOfKilledSavesAreRemovedByTheNextSave) {
    // A process that died between naming its temporary and the rename.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    // A temporary named by the saving process's id and two more numbers; this one names the dead
    // child.
    const std::string stale = dir_.file(".qmsave-" + std::to_string(gone) + "-0-1");
    // The test's parent process is alive, so its temporary must be left for its own save.
    const std::string living = dir_.file(".qmsave-" + std::to_string(::getppid()) + "-0-1");
    writeAll(stale, "stale");
    writeAll(living, "someone else's save in progress");
    // A save in the same folder removes the temporary of the dead process.
    ASSERT_TRUE(saveText(dir_.file("doc.pdf"), "x").ok());
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(living));
}

TEST_F(SafeSaveTest, SettingsFilesAreReplacedWholeOrNotAtAll) {
    // A name outside ASCII, passed to the settings writers in code page 932.
    const std::string path = dir_.file("設定.dat");
    const std::string cp932Path = utf8ToCp932(path);
    // 1252 bytes of old settings that a failed write must leave whole.
    writeAll(path, std::string(1252, 's'));
    setSaveFaultHook([](SaveStep step, const std::string&) { return step == SaveStep::Write ? ENOSPC : 0; });
    FileHandle file;
    ASSERT_TRUE(file.createForWriting(cp932Path));
    // The write reports all three bytes as taken; the injected failure surfaces at close, which
    // returns false and leaves the old file.
    EXPECT_EQ(file.write("new", 3), 3u);
    EXPECT_FALSE(file.close());
    EXPECT_EQ(readAll(path), std::string(1252, 's'));
    // writeFileBytes fails the same way and also keeps the old bytes.
    EXPECT_FALSE(writeFileBytes(cp932Path, "new"));
    EXPECT_EQ(readAll(path), std::string(1252, 's'));

    setSaveFaultHook({});
    ::chmod(path.c_str(), 0444);
    // Opening a read-only settings file for writing fails and leaves nothing beside it.
    EXPECT_FALSE(file.createForWriting(cp932Path));
    EXPECT_EQ(namesIn(dir_.path()), std::vector<std::string>{"設定.dat"});
}

}  // namespace
